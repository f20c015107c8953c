#pragma once
// The window that edits the amount ranges of one owner (InstalmentRanges.h): a grid of
// the lowest amount (not editable), the highest amount and the instalments, with three
// buttons:
//   - add a line (cmdagregar): an audit line "17" (the screen's record values), then a
//     line starting one cent above the last highest amount, with the focus on it;
//   - delete a line (cmdborrar): only the line with the highest number; the others are
//     refused with a message and nothing is deleted; the rest are numbered again;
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

    void addLine();
    void deleteLine();
    // The exit button's action; true when the window closed.
    bool exitForm();

private:
    void commitPendingEdit();

    InstalmentRangesSpec m_spec;
    Texts m_texts;
    QString m_owner;
    QString m_cursorName = QStringLiteral("curplacciones");
    InstalmentRangesGrid* m_grid = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_exit = nullptr;
};
