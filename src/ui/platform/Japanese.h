// Qt's own texts in Japanese: message-box buttons, file and folder dialogs, the calendar and
// the system menu of the windows inside the main window.
#pragma once

class QCoreApplication;

namespace tavel::ui {

// Makes Japanese the default locale (month and day names, the first day of the week) and loads
// Qt's Japanese translations from the installation's translation folder. False when they are
// not installed; the program then runs with Qt's English texts.
bool installJapanese(QCoreApplication& application);

} // namespace tavel::ui
