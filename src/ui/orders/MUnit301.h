// TMForm301 "データ 入力" / "データ 修正": enters or corrects one row of the panel size list
// through the size rules, writing into the list's working copy.
#pragma once

#include <QDialog>
#include <array>

#include "orders/MUnit300.h"
#include "orders/size_entry.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;

namespace tavel::ui {

class TMForm301 : public QDialog {
    Q_OBJECT

public:
    // kNewMode and kEditMode are the two values the constructor's mode argument is expected to
    // take, and they are kept in m_mode.
    static constexpr int kNewMode = 0;
    static constexpr int kEditMode = 1;

    // The list, project and services arguments are held as references in m_list, m_project and
    // m_services, so each of them must outlive the dialog.
    TMForm301(SizeListView& list, project::Project& project, int category, int partIndex,
              const SizeWindowServices& services, int mode, int index, QWidget* parent = nullptr);
    ~TMForm301() override;

    // This returns m_index, which starts as the index passed to the constructor.
    int rowIndex() const { return m_index; }
    // This returns m_skip, which starts false.
    bool skipFlag() const { return m_skip; }

protected:
    // The event filter works with fieldOf and defaultIndexOf, which map a watched widget to its
    // size field or to its defaults slot.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Page Up and Page Down step like Back and Next while these are offered.
    bool stepByPageKey(const QKeyEvent* key);
    void build();
    void buildEntryPage(QWidget* page);
    void buildDefaultsPage(QWidget* page);
    void applyMode();

    // The return type is QWidget* because one field is the m_joint combo box rather than a line
    // edit.
    QWidget* fieldWidget(orders::SizeField f) const;
    QString textOf(orders::SizeField f) const;
    void setText(orders::SizeField f, const QString& text);
    orders::SizeEntry gather() const;
    void showEntry(const orders::SizeEntry& entry);
    void focusField(orders::SizeField f);
    orders::SizePartContext context();

    void loadRow(int index);
    bool registerRow();
    void putDefaults();
    void paintFields(const QColor& colour);
    void fieldsEdited();
    void refreshJointPicture();
    void refreshBackNext();
    void refreshMarkingLabel();

    void enterOn(orders::SizeField f);
    void leave(orders::SizeField f);
    void enterOnDefault(int index);
    // This returns whether watched belongs to a field, and it writes that field into f only
    // through the reference.
    bool fieldOf(QObject* watched, orders::SizeField& f) const;
    int defaultIndexOf(QObject* watched) const;

    void ok();
    void back();
    void next();
    void checkAll();
    void topBoardClicked(bool checked);

    SizeListView& m_list;
    project::Project& m_project;
    int m_category;
    int m_partIndex;
    const SizeWindowServices& m_services;
    int m_mode;
    int m_index;
    bool m_skip = false;

    QTabWidget* m_pages = nullptr;
    // Value-initialised with {}, every slot of these arrays is null until build fills them.
    std::array<QLineEdit*, orders::kSizeFieldCount> m_edits{}; // the joint is m_joint
    QComboBox* m_joint = nullptr;
    std::array<QLineEdit*, orders::kSizeFieldCount> m_defaultEdits{};
    QComboBox* m_defaultJoint = nullptr;
    std::array<QLabel*, orders::kSizeFieldCount> m_labels{};
    std::array<QLabel*, orders::kSizeFieldCount> m_defaultLabels{};
    QCheckBox* m_topBoard = nullptr;
    QLabel* m_no = nullptr;
    QLabel* m_marking = nullptr;
    QLabel* m_picture = nullptr;
    QStatusBar* m_status = nullptr;
    // Like every widget pointer here, these buttons stay null until build runs.
    QPushButton *m_ok = nullptr, *m_cancel = nullptr, *m_back = nullptr, *m_next = nullptr,
                *m_checkAll = nullptr;
    QRadioButton *m_previous = nullptr, *m_defaults = nullptr;
};

} // namespace tavel::ui
