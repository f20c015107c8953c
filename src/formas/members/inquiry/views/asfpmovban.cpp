/*
 * Reads a member's bank documents and lists them in a read-only grid. The query stands in a free
 * function that takes its connection and cursor, so it can be used without the screen. load() runs
 * it into m_documents, to which the constructor has already bound the grid, and refreshes the
 * view.
 */
#include "asfpmovban.h"

#include "clases/forms/ViewScreenLayout.h"
#include "clases/grid/CursorGrid.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QLabel>
#include <QPushButton>

namespace inquiry::views {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

bool readMemberBankDocuments(Connection& conn, const QString& memberId, Cursor* rows) {
    return conn.execTolerant(
        QStringLiteral("SELECT dfechacrea, ctipodocum, nnumdocume, cctabancar, cbenefbanc, nmontomovi, cstatusmov,"
                       " cdescripc1 FROM baencadocu WHERE cidasociad = ?"
                       " ORDER BY dfechacrea DESC, nnumdocume DESC, cctabancar, ctipodocum"),
        {memberId.trimmed()}, rows);
}

asfpmovban::asfpmovban(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("asfpmovban"));
    setKeepsOwnCaption(true);   // opened by another screen: not the menu option's caption
    setWindowTitle(s("Movimientos bancarios"));
    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("lblAsociado"));
    m_grid = new CursorGrid(this);
    m_grid->setObjectName(QStringLiteral("grdMovimientos"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The three lists match by position: nmontomovi, "Monto" and 100 are each sixth. The query
    // selects the columns in this order too.
    m_grid->setColumns({s("dfechacrea"), s("ctipodocum"), s("nnumdocume"), s("cctabancar"), s("cbenefbanc"),
                        s("nmontomovi"), s("cstatusmov"), s("cdescripc1")},
                       {s("Fecha"), s("Tipo"), s("Documento"), s("Cuenta"), s("Beneficiario"), s("Monto"), s("Estado"),
                        s("Descripción")},
                       {90, 45, 80, 120, 200, 100, 50, 260});
    // Kinds are set by field name, so moving a column does not disturb them.
    m_grid->rows()->setKind(s("dfechacrea"), CursorTableModel::Kind::Date);
    m_grid->rows()->setKind(s("nnumdocume"), CursorTableModel::Kind::Integer);
    m_grid->rows()->setKind(s("nmontomovi"), CursorTableModel::Kind::Amount);
    m_grid->setSource(&m_documents);
    m_exit = view_screen::layOut(this, m_head, m_grid);
    resize(900, 320);
}

bool asfpmovban::load() {
    const QString member = arguments().value(0).trimmed();
    if (member.isEmpty()) return false;
    // On failure the error is logged and shown and the screen does not open; a member without
    // documents is no failure and gets an empty grid.
    if (!readMemberBankDocuments(db(), member, &m_documents)) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(sqlErrorMessage(db()), QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return false;
    }
    m_grid->refresh();
    // The heading is the id alone, as this screen reads no other argument.
    m_head->setText(member);
    m_exit->setFocus();
    return true;
}

}  // namespace inquiry::views
