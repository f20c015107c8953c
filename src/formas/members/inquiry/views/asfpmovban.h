#pragma once
// asfpmovban ("Movimientos bancarios"): the bank documents linked to a member
// (baencadocu.cidasociad), opened by the member inquiry with the member id. grdMovimientos
// lists them newest first (date, type, number, account, beneficiary, amount, status,
// description); "Salir" (cmdSalir) closes. Read-only; nothing is handed back.
#include "db/Cursor.h"

#include "clases/forms/frmformsimple.h"

class Connection;
class CursorGrid;
class QLabel;
class QPushButton;

namespace inquiry::views {

// The member's bank documents, newest first; false when the read fails.
bool readMemberBankDocuments(Connection& conn, const QString& memberId, Cursor* rows);

class asfpmovban : public frmformsimple {
    Q_OBJECT
public:
    explicit asfpmovban(QWidget* parent = nullptr);
    const Cursor& documents() const { return m_documents; }

protected:
    bool load() override;

private:
    Cursor m_documents;
    QLabel* m_head = nullptr;
    CursorGrid* m_grid = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace inquiry::views
