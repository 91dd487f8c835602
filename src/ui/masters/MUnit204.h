// TMForm204 "代理店データ バックアップ/復元": copies the dealer master file into a folder (mode
// 1) or back from a file (mode 2). The rules and questions are the core's.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/prompter.h"
#include "masters/dealer_backup.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavel::ui {

class TMForm204 : public QDialog {
    Q_OBJECT
public:
    // The browser: mode, start folder, file mask; the path chosen.
    using Browse = std::function<std::optional<QString>(int mode, const QString& startFolder,
                                                        const QString& mask, QWidget* parent)>;

    TMForm204(masters::BackupMode mode, base::Prompter& prompter,
              std::filesystem::path programFolder, QWidget* parent = nullptr);

    // The browser "参照" opens; TMForm201 unless replaced.
    void setBrowser(Browse browse) { m_browse = std::move(browse); }

private:
    void browseClick();
    void startClick();

    masters::BackupMode m_mode;
    base::Prompter& m_prompter;
    std::filesystem::path m_programFolder;
    Browse m_browse;
    QLineEdit* m_pathE = nullptr;
};

} // namespace tavel::ui
