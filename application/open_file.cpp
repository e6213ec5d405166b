/*
 * Runs the modal dialog in which a file name is typed or picked, and turns the accepted name into
 * a full path. dispatch hands messages to handlers that share nameBuffer: it starts as directory
 * plus pattern and later holds the name typed or selected. A name with a wildcard is listed
 * instead of accepted, so OK closes the dialog only on a name without one. run then joins that
 * name to folder, the directory the dialog shows.
 */
#include "application/open_file.h"

#include <filesystem>
#include <system_error>

#include "display/shell_globals.h"
#include "resources/plan_dialogs.h"
#include "storage/settings.h"
#include "tutorial/ui/show_tutorial_script.h"

namespace owezap {

using namespace platform;

bool addToExisting = false;

namespace {

constexpr int32_t maxTypedCharacters = 80;
constexpr size_t maxNameCharacters = 79;

bool hasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

}

OpenFile::OpenFile(Handle owner, std::string caption, const std::string& startDirectory, std::string pattern,
                   bool mustExist)
    : ModalDialog(owner), caption(std::move(caption)), pattern(std::move(pattern)), mustExist(mustExist)
{
    nameBuffer = startDirectory;
    if (nameBuffer.empty() || nameBuffer.back() != '/')
        nameBuffer += '/';
    nameBuffer += this->pattern;
}

int32_t OpenFile::run()
{
    ModalDialog::run();
    // fullPath stays empty unless OK ended the dialog. With folder "/home/plans", the name
    // "../old/a.pln" becomes "/home/old/a.pln"; the normalizing works on the text alone and does
    // not resolve links.
    if (result == 0 && !endedByTutorial)
        fullPath = inFolder(nameBuffer).lexically_normal().string();
    return result;
}

std::filesystem::path OpenFile::inFolder(const std::string& name) const
{
    const std::filesystem::path path(name);
    return path.is_absolute() || folder.empty() ? path : std::filesystem::path(folder) / path;
}

int32_t OpenFile::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return onOpen(hDlg);
    case Message::Paint:      return onPaint(hDlg);
    case Message::Command:
        switch (wParam) {
        case OpenFileId::Ok:            return onOk(hDlg);
        case OpenFileId::Cancel:        return onCancel(hDlg);
        case OpenFileId::FileName:      return onNameChanged(hDlg, highWord(lParam));
        case OpenFileId::Files:         return onFilesNotice(hDlg, highWord(lParam));
        // Flipped on each command, not read from the box, so the two agree only if both start
        // unchecked; onOpen resets the flag.
        case OpenFileId::AddToExisting: addToExisting = !addToExisting; return 1;
        }
        break;
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

int32_t OpenFile::onOpen(Handle hDlg)
{
    tutorialStage = 1;
    editLimitText(getDlgItem(hDlg, OpenFileId::FileName), maxTypedCharacters);
    // On success listNameBuffer has filled the name field itself; on failure the name is shown as
    // it stands, for the user to correct.
    if (!listNameBuffer(hDlg))
        setDlgItemText(hDlg, OpenFileId::FileName, nameBuffer);
    setWindowText(hDlg, caption);
    addToExisting = false;
    if (!offersAddToExisting) {
        showWindow(getDlgItem(hDlg, OpenFileId::AddToExisting), ShowCommand::Hide);
        enableWindow(getDlgItem(hDlg, OpenFileId::AddToExisting), false);
    }
    return 1;
}

// In the tutorial the script explains the dialog instead of the user working in it.
// The dialog ends with nothing chosen, so no pattern is ever taken for a file name.
int32_t OpenFile::onPaint(Handle hDlg)
{
    if (tutorialOn && tutorialStage == 1) {
        // Advanced before the script runs, so a paint that arrives meanwhile does not start it
        // again.
        tutorialStage = 2;
        showTutorialScript(hDlg, "h1.tut");
        endedByTutorial = true;
        closeWith(hDlg, 1);
    }
    return 0;
}

int32_t OpenFile::onOk(Handle hDlg)
{
    nameBuffer = getDlgItemText(hDlg, OpenFileId::FileName, maxNameCharacters);
    if (!nameBuffer.empty() && nameBuffer.back() == '/')
        nameBuffer += pattern;
    if (hasWildcard(nameBuffer)) {
        if (!listNameBuffer(hDlg))
            messageBeep();
        return 1;
    }
    std::error_code status;
    // With the error code the test answers false instead of throwing, so a path that cannot be
    // examined is refused like a missing file.
    if (mustExist && !std::filesystem::is_regular_file(inFolder(nameBuffer), status)) {
        messageBeep();
        return 1;
    }
    return closeWith(hDlg, 0);
}

int32_t OpenFile::onCancel(Handle hDlg)
{
    return closeWith(hDlg, 1);
}

int32_t OpenFile::onNameChanged(Handle hDlg, uint16_t notification)
{
    if (notification != Notify::EditChange)
        return 0;
    enableWindow(getDlgItem(hDlg, OpenFileId::Ok), !getDlgItemText(hDlg, OpenFileId::FileName).empty());
    return 1;
}

int32_t OpenFile::onFilesNotice(Handle hDlg, uint16_t notification)
{
    switch (notification) {
    case Notify::SelectionChange:
        takeSelectedItem(hDlg);
        editSetSelection(getDlgItem(hDlg, OpenFileId::FileName), 0, -1);
        return 1;
    case Notify::DoubleClick:
        takeSelectedItem(hDlg);
        // For a directory, nameBuffer now ends in the pattern, so listing it enters the directory.
        listNameBuffer(hDlg);
        return 1;
    }
    return 0;
}

bool OpenFile::listNameBuffer(Handle hDlg)
{
    if (!dlgDirList(hDlg, nameBuffer, folder, OpenFileId::Files, OpenFileId::Directory, true))
        return false;
    setDlgItemText(hDlg, OpenFileId::FileName, nameBuffer);
    return true;
}

// A directory comes back as "name/" and gets the pattern, ready to be entered.
void OpenFile::takeSelectedItem(Handle hDlg)
{
    std::string selected;
    const bool isDirectory = dlgDirSelect(hDlg, selected, OpenFileId::Files);
    if (selected.empty())
        return;
    nameBuffer = isDirectory ? selected + pattern : selected;
    setDlgItemText(hDlg, OpenFileId::FileName, nameBuffer);
}

std::optional<std::string> chooseFileToWrite(Handle owner, const FileNameQuestion& question)
{
    // mustExist is false, so the name of a file yet to be created passes.
    OpenFile dialog(owner, question.caption, question.startFolder, question.pattern, false);
    dialog.offersAddToExisting = question.offersAddToExisting;
    if (dialog.run() != 0 || dialog.endedByTutorial)
        return std::nullopt;
    return dialog.fullPath;
}

}
