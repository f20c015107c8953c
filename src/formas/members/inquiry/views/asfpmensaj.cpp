/*
 * Lists a member's notes in a read-only grid. The constructor sets up the columns and binds the
 * grid to m_notes; load() fills that cursor through MemberInquiryLoad, refreshes the grid and then
 * writes the heading. A false return means the member id was empty or the read was refused.
 */
#include "asfpmensaj.h"

#include "clases/forms/ViewScreenLayout.h"
#include "clases/grid/CursorGrid.h"
#include "db/Connection.h"
#include "formas/members/inquiry/MemberInquiryLoad.h"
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

asfpmensaj::asfpmensaj(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("asfpmensaj"));
    setKeepsOwnCaption(true);   // opened by another screen: not the menu option's caption
    setWindowTitle(s("Mensajes por trámites de cobro"));
    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("lblAsociado"));
    m_grid = new CursorGrid(this);
    m_grid->setObjectName(QStringLiteral("grdMensajes"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setColumns({s("dfechacrea"), s("ccodtipacc"), s("cdetallege"), s("cidusuario"), s("dfechavenc")},
                       {s("Fecha"), s("Trámite"), s("Mensaje"), s("Usuario"), s("Vence")}, {90, 60, 360, 90, 90});
    // Both date columns are marked as dates; the other three keep the grid's default kind.
    for (const char* c : {"dfechacrea", "dfechavenc"}) m_grid->rows()->setKind(s(c), CursorTableModel::Kind::Date);
    // The grid works on the member cursor itself, which readNotes() fills later, hence the
    // refresh() in load().
    m_grid->setSource(&m_notes);
    m_exit = view_screen::layOut(this, m_head, m_grid);
    resize(740, 300);
}

bool asfpmensaj::load() {
    const QStringList& a = arguments();
    const QString member = a.value(0).trimmed();
    // An empty id ends here silently, before a query is made.
    if (member.isEmpty()) return false;
    // The same notes the search asked about, read again for this screen.
    MemberInquiryLoad load(db(), MemberInquiryLoad::Context::current());
    if (!load.readNotes(member, &m_notes)) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(sqlErrorMessage(db()), QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return false;
    }
    m_grid->refresh();
    const QString name = a.value(1).trimmed();
    // The name is optional: "15" and "Ana" give "15 - Ana", and a blank name leaves the id alone.
    m_head->setText(name.isEmpty() ? member : member + s(" - ") + name);
    m_exit->setFocus();
    return true;
}

}  // namespace inquiry::views
