/*
 * Fills and shows three read-only lists of a product's rows, one window class serving them all
 * through a table of captions, cursors and columns. Activating a visible window makes reload read
 * the rows for the current product code, copy them into a session cursor and point the grid at it.
 * The return button undoes this in met_regresa, which hides the window, detaches the grid and
 * closes that cursor. The grid works on the session's cursor, so the two must be released in that
 * order.
 */
#include "ProductPopups.h"

#include "clases/grid/CursorGrid.h"
#include "services/Dialogs.h"
#include "services/Runners.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace product_popups {

const Spec& spec(Kind kind) {
    // The table is indexed by the enum's value, so its entries must stay in the order of Kind.
    // Movements and Charges must keep the operator as their last column, since read translates
    // that one.
    static const Spec specs[] = {
        {Kind::Movements, "frmVerDerechos0503", " Tipos de Derechos por Deducción", "CurDere0503", "CurDerXDed",
         {"ccodmovimi", "cnombretip", "cdescripci", "coperadora"}, {"Cod.", "Movimiento", "Descripción", "Operador"}},
        {Kind::RateTiers, "FrmVerTasasInteres", "Tasas de Interés", "CurInter0503", "CurTipoTasa",
         {"ccoditasas", "cdestiptas", "nporcetasa"}, {"Cod.", "Descripción", "Porcentaje"}},
        {Kind::Charges, "frmVerCargos0503", "Tipos de cargos por deducción", "CurCargos0503", "CurCarXDed",
         {"ccodcargos", "cdescripci", "coperadore"}, {"Cod.", "Descripción", "Operador"}},
    };
    return specs[int(kind)];
}

bool read(Kind kind, const QString& code, Cursor& out) {
    QString sql;
    switch (kind) {
    case Kind::Movements:
        sql = "SELECT d.ccodmovimi, t.cnombretip, t.cdescripci, t.coperadora FROM dederemovi d"
              " JOIN detipmovim t ON t.ccodmovimi = d.ccodmovimi WHERE d.ccoddeducc = ?";
        break;
    case Kind::RateTiers: sql = "SELECT ccoditasas, cdestiptas, nporcetasa FROM detipotasa WHERE ccoddeducc = ?"; break;
    case Kind::Charges:
        sql = "SELECT d.ccodcargos, c.cdescripci, c.coperadore FROM dederecarg d"
              " JOIN decargosdec c ON c.ccodcargos = d.ccodcargos WHERE d.ccoddeducc = ?";
        break;
    }
    Cursor rows;
    // A result of 0 counts as failure, and the caller's cursor is left untouched.
    if (sqlqry(sql, {code}, &rows) == 0) return false;
    // Rate tiers are skipped because their last column is a percentage, where a leading minus
    // would turn the figure into "RESTA".
    if (kind != Kind::RateTiers) {
        const QString column = spec(kind).columns.last();
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Only the first character decides: "+1" becomes "SUMA" and "-1" becomes "RESTA".
            // Other text is cut to eight characters, so "ABCDEFGHIJ" shows as "ABCDEFGH".
            const QString op = rows.value(r, column).toString().left(8);
            rows.replace(r, column, op.startsWith(u'+') ? QStringLiteral("SUMA") : op.startsWith(u'-') ? QStringLiteral("RESTA") : op);
        }
    }
    rows.first();
    out = rows;
    return true;
}

}  // namespace product_popups

ProductPopup::ProductPopup(product_popups::Kind kind, std::function<QString()> code, std::function<void()> onReturn,
                           QWidget* parent)
    : frmformsimple(parent), m_spec(product_popups::spec(kind)), m_code(std::move(code)), m_onReturn(std::move(onReturn)) {
    setObjectName(m_spec.form);
    setKeepsOwnCaption(true);
    setWindowTitle(m_spec.caption);
    // setWindowFlags replaces the whole set of flags, so it comes before the stay-on-top setting.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStaysOnTop(true);
    Grid1 = new CursorGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CmdRegresa = new QPushButton(this);
    CmdRegresa->setObjectName(QStringLiteral("CmdRegresa"));
    CmdRegresa->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    CmdRegresa->setToolTip(QStringLiteral("Regresar"));
    CmdRegresa->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdRegresa);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid1, 1);
    layout->addLayout(buttons);
    // With the horizontal scroll bar off, the columns set in reload have to fit: movements need 60
    // + 200 + 200 + 90 = 550 of 620, rate tiers 60 + 200 + 90 = 350 of 460.
    resize(kind == product_popups::Kind::RateTiers ? 460 : 620, 300);
    connect(CmdRegresa, &QPushButton::clicked, this, [this] { met_regresa(); });
}

void ProductPopup::reload() {
    Cursor rows;
    // The code is asked for at each read, so the callback must not be empty, unlike the one for
    // returning.
    if (!product_popups::read(m_spec.kind, m_code(), rows)) return;   // the grid keeps what it had
    Cursor& shown = session().cursor(m_spec.gridCursor);
    shown = rows;
    session().close(m_spec.workCursor);
    Grid1->setSource(&shown);
    QList<int> widths;
    for (int i = 0; i < m_spec.columns.size(); ++i) widths << (i == 0 ? 60 : i == m_spec.columns.size() - 1 ? 90 : 200);
    Grid1->setColumns(m_spec.columns, m_spec.headers, widths);
    Grid1->refresh();
}

// Hiding comes before the cursor is closed, so a later activation finds the window invisible and
// does not fill it again.
void ProductPopup::met_regresa() {
    if (m_onReturn) m_onReturn();
    hide();
    Grid1->setSource(nullptr);
    session().close(m_spec.gridCursor);
}

bool ProductPopup::event(QEvent* e) {
    // The base class still receives the event after the reload.
    if (e->type() == QEvent::WindowActivate && isVisible()) reload();
    return frmformsimple::event(e);
}

void ProductPopup::mouseDoubleClickEvent(QMouseEvent*) {
    Dialogs::current().message(QStringLiteral("Este Form fue desarrollado por VLN\nUltima Actualización: 23-Marzo-2000\n"
                                              "Todos los derechos reservados."),
                               QStringLiteral("Formulario: ") + objectName(), Dialogs::Icon::Information);
}
