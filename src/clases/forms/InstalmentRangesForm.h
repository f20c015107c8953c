#pragma once
// The window that edits the amount ranges of one owner (InstalmentRanges.h): a grid of
// the lowest amount (not editable), the highest amount and the instalments, with three
// buttons:
//   - add a line (cmdagregar): an audit line "17" (the screen's record values, or with
//     setAuditNamesRange the owner and the new line), then a line starting the settings'
//     step above the last highest amount, with the focus on it;
//   - delete a line (cmdborrar): only the line with the highest number; the others are
//     refused with a message and nothing is deleted; the rest are numbered again; the
//     grid then stands on the last line;
//   - exit (cmdsalir): asks whether to process the lines, Cancel preselected. Cancel
//     drops the edits and closes; accept checks the lines in order and, when one breaks
//     a rule, says so and stays; otherwise the owner's stored lines are replaced in one
//     transaction and the window closes. A failed replacement shows the server's text
//     and keeps the lines on screen; a failed statement goes to the error log.
// Closing the window otherwise drops the edits too.
//
//   InstalmentRangesForm* f = new InstalmentRangesForm(spec, mainForm);
//   group->addMember(f);  ...  if (f->open(code)) group->execMember(f);
#include "InstalmentRanges.h"
#include "frmformsimple.h"

#include "db/Cursor.h"
#include "services/Dialogs.h"

class InstalmentRangesGrid;
class QPushButton;

class InstalmentRangesForm : public frmformsimple {
    Q_OBJECT
public:
    struct Texts {
        QString title = QStringLiteral("Mensaje de sistema");
        QString noRanges = QStringLiteral("No existen rangos para esta gestion");
        QString readFailed = QStringLiteral("Error en la conexion con la base de datos");
        QString middleLine = QStringLiteral("no se permite borrar un rango inetrmedio");
        QString question = QStringLiteral("Esta seguro de procesar los datos");
        QString questionTitle = QStringLiteral("Mensaje del sistema");
        QString broken = QStringLiteral("Error en la definicion de rangos");
        QStringList headers = {QStringLiteral("Monto_Ini"), QStringLiteral("Monto_Max"), QStringLiteral("Num_Cuota")};
        Dialogs::Icon readFailedIcon = Dialogs::Icon::Stop;
        Dialogs::Icon noRangesIcon = Dialogs::Icon::Information;
        Dialogs::Icon middleLineIcon = Dialogs::Icon::Exclamation;
        Dialogs::Icon brokenIcon = Dialogs::Icon::Exclamation;
        // The buttons' tooltips; none when empty.
        QString addTip;
        QString deleteTip;
    };

    explicit InstalmentRangesForm(InstalmentRangesSpec spec, QWidget* parent = nullptr);
    InstalmentRangesForm(InstalmentRangesSpec spec, Texts texts, QWidget* parent = nullptr);

    // Reads the owner's lines into the work set; false (the message shown) when the read
    // failed. No lines: the message, and true (the window opens empty).
    bool open(const QString& owner);

    const QString& owner() const { return m_owner; }
    Cursor& lines();
    InstalmentRangesGrid* grid() const { return m_grid; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* exitButton() const { return m_exit; }

    // The audit line of an added range names the owner (old value) and the new line
    // (new value) instead of the values the screen last audited.
    void setAuditNamesRange(bool on) { m_auditNamesRange = on; }

    void addLine();
    void deleteLine();
    // The exit button's action; true when the window closed.
    bool exitForm();

private:
    void commitPendingEdit();

    InstalmentRangesSpec m_spec;
    Texts m_texts;
    QString m_owner;
    bool m_auditNamesRange = false;
    QString m_cursorName = QStringLiteral("curplacciones");
    InstalmentRangesGrid* m_grid = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_exit = nullptr;
};
