// The file dialog: lists the files of a directory that match the file type's pattern,
// with its subdirectories to move around in, and answers the full path chosen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "framework/file_name_question.h"
#include "framework/todowin.h"
#include "storage/settings.h"

namespace owezap {

// The "Add to existing list" box of the last file dialog; 0 whenever one opens.
extern bool addToExisting;

// The file dialog as a command that writes a file of its own asks for it.
std::optional<std::string> chooseFileToWrite(Handle owner, const FileNameQuestion& question);

class OpenFile : public ModalDialog {
public:
    // mustExist: open mode, where only a file that is there is taken.
    OpenFile(Handle owner, std::string caption, const std::string& startDirectory, std::string pattern, bool mustExist);

    // Runs the dialog in a folder of its own; the process's working folder stays.
    // 0 for OK, 1 for Cancel (also when the tutorial ended the dialog).
    int32_t run() override;
    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
    const char* dialogName() const override { return "OpenFile"; }

    // After OK: the directory the dialog moved to and the name chosen in it.
    std::string fullPath;
    // The tutorial's script took the place of the dialog: nothing was chosen.
    bool endedByTutorial = false;
    // Only the debt list can be added to; other files hide the check box.
    bool offersAddToExisting = true;

private:
    // A name typed or listed, taken in the folder the dialog shows.
    std::filesystem::path inFolder(const std::string& name) const;

    int32_t onOpen(Handle hDlg);
    int32_t onPaint(Handle hDlg);
    int32_t onOk(Handle hDlg);
    int32_t onCancel(Handle hDlg);
    int32_t onNameChanged(Handle hDlg, uint16_t notification);
    int32_t onFilesNotice(Handle hDlg, uint16_t notification);
    // Lists the directory and pattern of the name buffer; false when there is no
    // such directory.
    bool listNameBuffer(Handle hDlg);
    void takeSelectedItem(Handle hDlg);

    std::string caption;
    std::string pattern;
    bool mustExist;
    std::string nameBuffer;
    // The folder the dialog shows, where names are taken; empty until it lists one.
    std::string folder;
    int tutorialStage = 0;
};

}
