// Qt's own texts in Japanese: message-box buttons, file and folder dialogs, the calendar and
// the system menu of the windows inside the main window.
#pragma once

class QCoreApplication;

namespace tavel::ui {

// Before the application object is made: dates and times that Qt formats in the system's
// manner (the file dialog's "更新日") follow Japanese use even where the desktop runs without
// a Japanese locale. A Japanese locale of the desktop is left as it is.
void preferJapaneseDates();

// Makes Japanese the default locale (month and day names, the first day of the week) and loads
// Qt's Japanese translations from the installation's translation folder, with the few texts
// that Debian's translations lack. False when they are not installed; the program then runs
// with Qt's English texts.
bool installJapanese(QCoreApplication& application);

} // namespace tavel::ui
