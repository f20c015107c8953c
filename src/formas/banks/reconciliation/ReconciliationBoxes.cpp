/*
 * Builds and fills widgets shared by reconciliation screens: read-only month and balance boxes,
 * the account picker's load, the grid and the bottom row of buttons. Each builder creates its
 * widgets under the parent it is given, so Qt deletes them with it, and sets object names by which
 * they can be found. makeMonthBoxes() has to run before layOutMonthBoxes(), which places the boxes
 * the first one made. The layouts and signal connections are left to the caller.
 */
#include "ReconciliationBoxes.h"

#include "ReconciliationPrints.h"

#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/botoncomentar.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "clases/grid/CursorTableModel.h"
#include "db/Connection.h"
#include "services/AccountScope.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>

namespace reconciliation {

// No focus policy on top of the read-only look, so tabbing and clicking pass the box by.
txttexcarc* shownBox(QWidget* parent, const char* name, int width) {
    auto* box = new txttexcarc(parent);
    box->setObjectName(QString::fromLatin1(name));
    showReadOnly(box);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedWidth(width);
    return box;
}

// The boxes are assigned through a const struct, which compiles when its members are references to
// the caller's pointers; plain pointer members would not.
void makeMonthBoxes(QWidget* parent, const MonthBoxes& b) {
    b.month = shownBox(parent, "nmesconcil", 40);
    b.active = shownBox(parent, "MesActivo", 120);
    b.year = shownBox(parent, "txtanoconci", 60);
    b.books = amountBox(parent, "txtnconclib");
    b.bank = amountBox(parent, "txtnconcban");
    b.difference = amountBox(parent, "txtnconctot");
}

// The row advances with the last widget placed on it, and the return value is the next free row:
// starting at 0, the five rows end with 5, where the caller can go on.
int layOutMonthBoxes(QGridLayout* grid, QWidget* parent, const MonthBoxes& b, int row) {
    grid->addWidget(lbtetiquet::create(parent, "lblmes", "Mes de conciliación"), row, 0);
    grid->addWidget(b.month, row, 1);
    grid->addWidget(b.active, row++, 2);
    grid->addWidget(lbtetiquet::create(parent, "lblano", "Año Conciliación:"), row, 0);
    grid->addWidget(b.year, row++, 1);
    grid->addWidget(lbtetiquet::create(parent, "lblconclib", "Saldo Conciliado Libros:"), row, 0);
    grid->addWidget(b.books, row++, 1, 1, 2);
    grid->addWidget(lbtetiquet::create(parent, "lblconcban", "Saldo Conciliado Bancos:"), row, 0);
    grid->addWidget(b.bank, row++, 1, 1, 2);
    grid->addWidget(lbtetiquet::create(parent, "lblconctot", "Dif. Saldos Conciliados"), row, 0);
    grid->addWidget(b.difference, row++, 1, 1, 2);
    return row;
}

txtdetalle* amountBox(QWidget* parent, const char* name) {
    auto* box = new txtdetalle(QStringLiteral("999,999,999,999.99"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    showReadOnly(box);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The difference is shown as passed, not worked out from the other two, so the caller must keep
// the three consistent. Zero paints it navy; a difference of either sign paints it red.
void showBalances(txtdetalle* books, txtdetalle* bank, txtdetalle* difference, const Decimal& b, const Decimal& k, const Decimal& d) {
    books->setValue(b);
    bank->setValue(k);
    difference->setValue(d);
    difference->setStyleSheet(d.isZero() ? QStringLiteral("background-color: #000080; color: #ffffff;")
                                         : QStringLiteral("background-color: #ff0000; color: #ffffff;"));
}

// Copies a fixed list of names into the public variables as text. A variable newly added to the
// layout is not published until its name is listed here too.
void publishValues(const ReportVariables& v) {
    const ::ReportVariables values = layoutVariables({}, v);
    for (const char* name : {"vpbc_titulo", "vpbn_nommes", "vpbc_nomano", "vpbc_cuenta", "vpbc_fecha", "dep_no_empres", "ncr_banco",
                             "ndb_banco", "cks_bancos", "dep_no_bancos", "ncr_empres", "ndb_empres", "cks_no_bancos", "diferencias",
                             "vpbn_meses", "vpbc_libros", "vpbc_saldo", "vpbc_moneda", "vpbc_signo"}) {
        const QString n = QString::fromLatin1(name);
        PublicVariables::set(n, values.value(n).toString());
    }
}

// The picker is loaded only after the user's account scope has been read. Failure of either step
// is logged under the screen's name and shown to the user, so a caller getting false need not
// report it again.
bool loadPicker(bancos_cuentas* picker, Connection& c, const QString& screen) {
    const auto scope = AccountScope::load(c, globals().vpbc_codusuario);
    if (scope && picker->load(c, *scope)) return true;
    errorlog::recordLast(screen, c);
    Dialogs::current().message(QStringLiteral("No fue posible leer las cuentas bancarias.\n") + sqlErrorMessage(c),
                               QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
    return false;
}

// Widths are set after setModel() because the header has no sections to size before that. The view
// does not own the model, which must stay alive as long as the grid shows it.
QTableView* markedGrid(QWidget* parent, const char* name, CursorTableModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    const auto cols = model->columns();
    for (int i = 0; i < cols.size(); ++i) grid->setColumnWidth(i, cols[i].width);
    return grid;
}

// Puts the mark at the left and, past the stretch, the buttons at the right. The process button is
// handed back so the caller can connect it, and the pointer for it must not be null. The returned
// layout has no parent until the caller adds it to one.
QHBoxLayout* processRow(QWidget* parent, QWidget* mark, RightCheckedButton** process, const QString& help) {
    auto* run = new RightCheckedButton(QStringLiteral("Procesar"), rights::kProcess, parent);
    run->setObjectName(QStringLiteral("cmdprocesar"));
    run->setToolTip(QStringLiteral("Realizar Proceso"));
    auto* exit = new cmdsalirforma(parent);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    auto* comment = new botoncomentar(parent);
    comment->setComment(globals().vpbc_detaaplica, help);
    auto* row = new QHBoxLayout;
    row->addWidget(mark);
    row->addStretch(1);
    row->addWidget(run);
    row->addWidget(comment);
    row->addWidget(exit);
    *process = run;
    return row;
}

}  // namespace reconciliation
