#pragma once

#include <QString>

namespace tallomir {

// Writes the embedded help PDF of the texts' language anew to tallomir-help/tallomir.pdf in the user's private
// runtime folder and returns its full path, so that a damaged or changed copy is replaced. Raises Error with the
// system's message when the folder or the file cannot be written.
QString ExtractHelpPdf();

// Writes the help file and hands it to the desktop's PDF viewer. Raises Error when it cannot be written, or
// HelpOpenFailedFmt with the system's text for the opener's failure code.
void OpenHelpPdf();

// OpenHelpPdf with its error shown in a message box holding only the error's text (through ModalQuestions).
void OpenHelp();

}  // namespace tallomir
