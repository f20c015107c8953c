/*
 * One window class serves two listings, and the kind given to the constructor settles the object
 * name, the title, the grid's columns and later the query. The constructor ties the grid to the
 * cursor member m_rows while it is still empty; load() then fills that same cursor through
 * MemberHoldings, refreshes the grid and writes the heading. A missing member id or a failed query
 * makes load() return false, the first silently and the second after logging and showing the
 * engine's error.
 */
#include "MemberHoldingsView.h"

#include "MemberHoldings.h"

#include "clases/forms/ViewScreenLayout.h"
#include "clases/grid/CursorGrid.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QLabel>
#include <QPushButton>

namespace cashdesk::views {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kSystem = QStringLiteral("Mensaje del sistema");

// The same names are the keys under which the two kinds are registered, and load() passes the
// resulting object name to the error log, so a logged failure tells which listing it came from.
QString screenName(MemberHoldingsView::Kind kind) {
    return kind == MemberHoldingsView::Kind::Credits ? QStringLiteral("cbfpgirocr") : QStringLiteral("cbfpgiropr");
}

}  // namespace

MemberHoldingsView::MemberHoldingsView(Kind kind, QWidget* parent) : frmformsimple(parent), m_kind(kind) {
    const bool credits = kind == Kind::Credits;
    setObjectName(screenName(kind));
    setKeepsOwnCaption(true);   // opened by another screen: not the menu option's caption
    setWindowTitle(credits ? s("Ver créditos") : s("Ver productos"));
    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("lblAsociado"));
    m_grid = new CursorGrid(this);
    m_grid->setObjectName(QStringLiteral("grdDetalle"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Field names, headings and widths are three parallel lists matched by position, so a column
    // added or moved in one must be added or moved in all three. The field names have to match
    // those in the SELECT of MemberHoldings; ccodigolin is selected there but not shown.
    if (credits) {
        m_grid->setColumns({s("cnumoperac"), s("cdetalleli"), s("ccodmoneda"), s("nsaldocred"), s("ncuotapres"),
                            s("dfepagreal"), s("dfeproxabo")},
                           {s("Operación"), s("Línea de crédito"), s("Moneda"), s("Saldo"), s("Cuota"), s("Pagado hasta"),
                            s("Próximo abono")},
                           {110, 220, 60, 110, 100, 95, 95});
        for (const char* c : {"nsaldocred", "ncuotapres"}) m_grid->rows()->setKind(s(c), CursorTableModel::Kind::Amount);
    } else {
        m_grid->setColumns({s("cdesdeducc"), s("cnumdeducc"), s("ccodmoneda"), s("nmtoprinci"), s("nmtointere"),
                            s("nmtocuotas"), s("dfepagreal")},
                           {s("Producto"), s("Número"), s("Moneda"), s("Principal"), s("Intereses"), s("Cuota"),
                            s("Pagado hasta")},
                           {220, 110, 60, 110, 100, 100, 95});
        for (const char* c : {"nmtoprinci", "nmtointere", "nmtocuotas"})
            m_grid->rows()->setKind(s(c), CursorTableModel::Kind::Amount);
    }
    // Shared by both kinds, although dfeproxabo is a column of the credits listing only.
    for (const char* c : {"dfepagreal", "dfeproxabo"}) m_grid->rows()->setKind(s(c), CursorTableModel::Kind::Date);
    // The grid is given the address of the member cursor, which is why load() refills m_rows
    // itself instead of handing over a new cursor.
    m_grid->setSource(&m_rows);
    m_exit = view_screen::layOut(this, m_head, m_grid);
    resize(860, 360);
}

QString MemberHoldingsView::noRowsMessage(Kind kind) {
    return kind == Kind::Credits ? s("El asociado no tiene créditos con saldo.")
                                 : s("El asociado no tiene productos registrados.");
}

// Arguments are read by position: 0 is the member id and 3 the desk's name. QStringList::value
// gives an empty string for a position that was not passed, so a shorter list is accepted.
bool MemberHoldingsView::load() {
    const QStringList& a = arguments();
    const QString member = a.value(0).trimmed();
    if (member.isEmpty()) return false;
    MemberHoldings holdings(db());
    const bool read = m_kind == Kind::Credits ? holdings.credits(member, &m_rows) : holdings.products(member, &m_rows);
    if (!read) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    // The cursor was filled behind the grid's back, so the grid has to be told to show the new
    // rows.
    m_grid->refresh();
    const QString name = holdings.memberName(member);
    QString head = name.isEmpty() ? member : member + s(" - ") + name;
    if (!a.value(3).trimmed().isEmpty()) head += s("   Caja: ") + a.value(3).trimmed();
    // An empty result still opens the window: the reason goes on a second line of the heading, and
    // the focus goes to the exit button, since there is no row to move through.
    if (m_rows.isEmpty()) head += s("\n") + noRowsMessage(m_kind);
    m_head->setText(head);
    (m_rows.isEmpty() ? static_cast<QWidget*>(m_exit) : m_grid)->setFocus();
    return true;
}

}  // namespace cashdesk::views
