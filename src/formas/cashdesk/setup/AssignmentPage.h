#pragma once
// One page of assignments on the desk and cashier screens: the two lists of the holder
// shown (TwoListPicker), a modify button that turns into cancel while the page is edited
// and a save button. Every press asks right level 3 on the screen's option (a refusal is
// shown and logged "20"); modify then runs the screen's own check (the desk's occupation)
// and begins editing, or, while editing, reloads the lists and ends it; save stores the
// assigned list through AssignmentStore in one transaction and reloads, or shows the
// server's text and stays editing. The screen follows editingChanged to hide its command
// bar and disable its other pages.
#include "AssignmentStore.h"

#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;
class TwoListPicker;

namespace cashdesk {

struct PageTexts {
    QString available;    // the list captions
    QString assigned;
    QString modifyTip;
    QString saveTip;
    QString modifyName;   // the buttons' objectNames
    QString saveName;
};

class AssignmentPage : public QWidget {
    Q_OBJECT
public:
    AssignmentPage(AssignmentSpec spec, PageTexts texts, QWidget* parent = nullptr);

    // What the screen gives: the holder shown (empty when none), the option whose rights
    // the buttons ask, the screen named in the audit, the check before an edit begins
    // (showing its own refusal) and the re-check inside the save's transaction.
    std::function<QString()> holder;
    std::function<QString()> option;
    QString screen;
    std::function<bool()> mayEdit;
    std::function<QString(Connection&)> recheck;

    // Loads both lists for the holder shown (empty lists without one); a failed read
    // empties them and goes to the error log.
    bool reload();
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);

    void pressModify();
    void pressSave();

    TwoListPicker* picker() const { return m_picker; }
    QPushButton* modifyButton() const { return m_modify; }
    QPushButton* saveButton() const { return m_save; }

signals:
    void editingChanged(bool editing);

private:
    bool allowed();

    AssignmentSpec m_spec;
    PageTexts m_texts;
    TwoListPicker* m_picker;
    QPushButton* m_modify;
    QPushButton* m_save;
    bool m_editing = false;
};

}  // namespace cashdesk
