/*
 * Shows the monthly figures behind an account's balance in a read-only grid. fill() reads them,
 * places them in a session cursor and points the grid at it; the exit button detaches the grid and
 * hides the window. fill() does not show the window itself, so the caller can act on its result
 * first.
 */
#include "frmsaldocue.h"

#include "BudgetSettings.h"

#include "clases/grid/CursorGrid.h"
#include "clases/grid/CursorTableModel.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kCursor = QStringLiteral("cursaldos");
}

frmsaldocue::frmsaldocue(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("frmsaldocue"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Montos que Componen el Saldo de la Cuenta"));
    lbtcuenta = new QLabel(this);
    lbtcuenta->setObjectName(QStringLiteral("lbtcuenta"));
    Gridqx1 = new CursorGrid(this);
    Gridqx1->setObjectName(QStringLiteral("Gridqx1"));
    Gridqx1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdsalir = new QPushButton(this);
    cmdsalir->setObjectName(QStringLiteral("cmdsalir"));
    cmdsalir->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    cmdsalir->setToolTip(QStringLiteral("Regresa a la ventana anterior"));
    cmdsalir->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdsalir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbtcuenta);
    layout->addWidget(Gridqx1, 1);
    layout->addLayout(buttons);
    resize(900, 420);
    connect(cmdsalir, &QPushButton::clicked, this, [this] {
        // The grid works on a cursor that belongs to the session, so it is detached before hiding
        // and does not keep pointing at those rows while the window is out of use.
        Gridqx1->setSource(nullptr);
        hide();
    });
}

// Returns false after a message when the read fails. The centre is optional and is passed on as
// received, so having no centre stays distinct from an empty one.
bool frmsaldocue::fill(const QString& account, const QString& description, const std::optional<QString>& centre) {
    // Reading into a local cursor first means that a failed read leaves the session's rows, the
    // heading and the grid as they were.
    Cursor read;
    if (!budget::readBalances(db(), account, centre, &read)) {
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al seleccionar los montos del presupuesto"),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    // The grid keeps the address it is given, so it must be that of the session's cursor; the
    // local one ends with this call.
    Cursor& rows = session().cursor(kCursor);
    rows = read;
    lbtcuenta->setText(QStringLiteral("Cuenta Contable: ") + account + QLatin1Char(' ') + description);
    Gridqx1->setSource(&rows);
    // The three lists run in parallel, field, heading and width, and must keep the same length and
    // order: the fourth entries are presua, "Presu. Ajust." and 110.
    Gridqx1->setColumns({QStringLiteral("mes"), QStringLiteral("presu"), QStringLiteral("retro"), QStringLiteral("presua"),
                         QStringLiteral("real"), QStringLiteral("compro"), QStringLiteral("realg"), QStringLiteral("saldo")},
                        {QStringLiteral("Mes"), QStringLiteral("Presupuestado"), QStringLiteral("Ajuste"),
                         QStringLiteral("Presu. Ajust."), QStringLiteral("Real"), QStringLiteral("Compromiso"),
                         QStringLiteral("Real Gastado"), QStringLiteral("Saldo")},
                        {90, 110, 100, 110, 100, 100, 110, 110});
    // The month column is left out because it is not an amount. A new amount column has to be
    // added here as well as to the lists above.
    for (const char* f : {"presu", "retro", "presua", "real", "compro", "realg", "saldo"})
        Gridqx1->rows()->setKind(QString::fromLatin1(f), CursorTableModel::Kind::Amount, 2);
    Gridqx1->refresh();
    return true;
}
