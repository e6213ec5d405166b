// The window system as a whole: starting it, the program's name, the display.
#include "platform/platform.h"
#include "platform/window_table.h"

#include <QApplication>
#include <QScreen>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace owezap::platform {

std::string programFileName()
{
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "owezap";
    return executable.filename().string();
}

Handle programInstance() { return 1; }

int32_t displayCapability(DisplayCapability capability)
{
    int32_t width = 0, height = 0, planes = 1, bitsPerPixel = 0;
    if (!driverDisplay(width, height, planes, bitsPerPixel)) {
        QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
        if (!screen)
            return 0;
        width = screen->geometry().width();
        height = screen->geometry().height();
        planes = 1;
        bitsPerPixel = screen->depth();
    }
    switch (capability) {
    case DisplayCapability::Width: return width;
    case DisplayCapability::Height: return height;
    case DisplayCapability::Planes: return planes;
    case DisplayCapability::BitsPerPixel: return bitsPerPixel;
    }
    return 0;
}

void messageBeep()
{
    driverCountBeep();
    if (qApp)
        QApplication::beep();
}

namespace {

std::string displayBeingOpened;

// Qt ends a program whose display refuses it (a server that is not there, or that
// does not let this user in) with an abort and a message about its plugins; the
// user is told plainly instead, and the program ends with code 1.
void onStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: The display %s cannot be reached, or it does not let this program in.\n",
                     programFileName().c_str(), displayBeingOpened.c_str());
        std::fflush(nullptr);
        std::_Exit(1);
    }
    if (context.category && QByteArray(context.category).startsWith("qt.qpa"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}

bool startWindowSystem(int& argc, char** argv, std::string& error)
{
    if (qApp)
        return true;
    const bool choosesPlatform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    const bool hasWayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    if (!choosesPlatform && !hasWayland) {
        if (display.empty()) {
            error = "There is no display to show the program's windows on (DISPLAY is not set).";
            return false;
        }
        // A display of this machine (":0") has its socket here; without it Qt would
        // only abort with a message about plugins.
        if (display[0] == ':') {
            const std::string number = display.substr(1, display.find('.') == std::string::npos ? std::string::npos : display.find('.') - 1);
            if (!std::filesystem::exists("/tmp/.X11-unix/X" + number)) {
                error = "The display " + display + " cannot be reached: is the X server running?";
                return false;
            }
        }
    }
    displayBeingOpened = hasWayland ? qEnvironmentVariable("WAYLAND_DISPLAY").toStdString() : display;
    const QtMessageHandler previousHandler = qInstallMessageHandler(onStartMessage);
    auto* application = new QApplication(argc, argv);
    qInstallMessageHandler(previousHandler);
    installKeyRouter();
    // The session's end asks every top-level window, as QueryEndSession; a window may
    // ask the user only when the session manager grants the time for it.
    QObject::connect(application, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
        const bool mayAsk = manager.allowsInteraction();
        for (Handle hWnd : allWindows())
            if (WindowRecord* record = findWindow(hWnd); record && record->kind == WindowKind::ClassWindow && !record->parent)
                if (!sendMessage(hWnd, Message::QueryEndSession, 0, mayAsk ? 0 : EndSessionWithoutQuestions))
                    manager.cancel();
        if (mayAsk)
            manager.release();
    });
    return true;
}

}
