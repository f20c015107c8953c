/*
 * Shows and edits twelve monthly amounts in memory, without reading or writing the database
 * itself. The owner passes a row to showMonths, chooses viewing or editing with prepare, and reads
 * the results back through assigned, used and balance. The three arrays share one index, month
 * minus one, and the balance is recomputed from the other two columns whenever a row is shown or
 * an assigned amount is left. Accepting only emits acceptPressed, so storing the amounts and
 * closing the form are up to whoever listens.
 */
#include "frmAsigmon.h"

#include "CreditCatalogue.h"

#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "db/Cursor.h"
#include "services/Helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kMask = QStringLiteral("99,999,999,999.99");

// Pads with a zero so that the result fits column and control names: 3 gives "03", as in
// nmontome03, and 12 stays "12".
QString two(int month) { return QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')); }

// The width is that of the mask's own text in the box's font plus a margin, so it follows the
// font. The parent owns the box.
txtdetalle* amountBox(QWidget* parent, const QString& name) {
    auto* b = new txtdetalle(kMask, parent);
    b->setObjectName(name);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("99,999,999,999.99")) + 18);
    return b;
}

}  // namespace

frmAsigmon::frmAsigmon(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("frmAsigmon"));
    setKeepsOwnCaption(true);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    const char* const headings[] = {"Meses presupuestados", "Monto Asignado", "Monto Utilizado", "Saldo"};
    for (int c = 0; c < 4; ++c) {
        auto* h = new QLabel(QString::fromUtf8(headings[c]), this);
        h->setObjectName(QStringLiteral("lblcolumna%1").arg(c + 1));
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        grid->addWidget(h, 0, c, c == 0 ? Qt::AlignLeft : Qt::AlignCenter);
    }
    for (int m = 1; m <= 12; ++m) {
        auto* name = new QLabel(fun_mesgener(m), this);
        name->setObjectName(QStringLiteral("lblmes") + two(m));
        grid->addWidget(name, m, 0);
        auto* a = amountBox(this, QStringLiteral("txtnmontome") + two(m));
        // The names are close but the columns differ: txtnsaldome is the used amount, read from
        // nsaldomeNN, and txtnsaldomes is the balance, which has no column.
        auto* u = amountBox(this, QStringLiteral("txtnsaldome") + two(m));
        auto* b = amountBox(this, QStringLiteral("txtnsaldomes") + two(m));
        u->setEnabled(false);
        b->setEnabled(false);
        m_assigned[size_t(m - 1)] = a;
        m_used[size_t(m - 1)] = u;
        m_balance[size_t(m - 1)] = b;
        grid->addWidget(a, m, 1);
        grid->addWidget(u, m, 2);
        grid->addWidget(b, m, 3);
        // The whole amount is selected on entry (the box's own behaviour).
        a->setValid([this, m] { return leaveAssigned(m); });
    }
    // Each box is linked to the next one, so the loop stops at 11, which links November to
    // December.
    for (int m = 1; m < 12; ++m) setTabOrder(m_assigned[size_t(m - 1)], m_assigned[size_t(m)]);

    lblasigna = new QLabel(QStringLiteral("Asigna valores por:"), this);
    lblasigna->setObjectName(QStringLiteral("lblasigna"));
    optasigna = new optiongroupqx(this, Qt::Horizontal);
    optasigna->setObjectName(QStringLiteral("optasigna"));
    optasigna->addOption(QStringLiteral("Montos"));
    optasigna->addOption(QStringLiteral("Porcentajes"));
    cmdinicializa = new QPushButton(QStringLiteral("Inicializar montos"), this);
    cmdinicializa->setObjectName(QStringLiteral("cmdinicializa"));
    cmdaceptar = new QPushButton(this);
    cmdaceptar->setObjectName(QStringLiteral("cmdaceptar"));
    cmdaceptar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdaceptar->setToolTip(QStringLiteral("Aceptar"));
    cmdsalir = new QPushButton(this);
    cmdsalir->setObjectName(QStringLiteral("cmdsalir"));
    cmdsalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdsalir->setToolTip(QStringLiteral("Salir"));
    // In a dialog Qt lets Enter press an auto-default button; with this off, Enter in an amount
    // box does not accept or zero the budget.
    for (QPushButton* b : {cmdinicializa, cmdaceptar, cmdsalir}) b->setAutoDefault(false);

    auto* choice = new QHBoxLayout;
    choice->addWidget(lblasigna);
    choice->addWidget(optasigna);
    choice->addStretch(1);
    choice->addWidget(cmdinicializa);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdaceptar);
    buttons->addWidget(cmdsalir);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(choice);
    layout->addLayout(buttons);

    connect(cmdinicializa, &QPushButton::clicked, this, [this] { initialize(); });
    connect(cmdaceptar, &QPushButton::clicked, this, [this] { emit acceptPressed(); });
    // The form is hidden, not reset, so the amounts typed stay in the boxes until showMonths or
    // zeroAll replaces them.
    connect(cmdsalir, &QPushButton::clicked, this, [this] { hide(); });
}

// Reads the row the cursor stands on without moving it; at end of file every month becomes zero.
// The balance is refreshed last because it is computed from the two boxes just set.
void frmAsigmon::showMonths(const Cursor& row) {
    for (int m = 1; m <= 12; ++m) {
        const bool has = !row.eof();
        m_assigned[size_t(m - 1)]->setValue(has ? row.value(QStringLiteral("nmontome") + two(m)).toDecimal() : Decimal());
        m_used[size_t(m - 1)]->setValue(has ? row.value(QStringLiteral("nsaldome") + two(m)).toDecimal() : Decimal());
        refreshBalance(m);
    }
}

// The balances need no refresh, as zero minus zero is what they are given.
void frmAsigmon::zeroAll() {
    for (int m = 1; m <= 12; ++m)
        for (auto* boxes : {&m_assigned, &m_used, &m_balance}) (*boxes)[size_t(m - 1)]->setValue(Decimal());
}

// Changes only the title and what is enabled or visible, never the amounts, so it does not replace
// a call to showMonths.
void frmAsigmon::prepare(Use use) {
    const bool edit = use == Use::Actualizacion;
    setWindowTitle(edit ? QStringLiteral("Actualización del presupuesto de los meses")
                        : QStringLiteral("Consulta de saldos de los meses"));
    for (txtdetalle* a : m_assigned) a->setEnabled(edit);
    // Amounts are typed month by month: the choice is shown, set to "Montos" and locked.
    lblasigna->setVisible(edit);
    optasigna->setVisible(edit);
    // Options count from 1 in the order they were added, so 1 is "Montos" and 2 is "Porcentajes".
    optasigna->setValue(1);
    optasigna->setOptionEnabled(1, false);
    optasigna->setOptionEnabled(2, false);
    cmdaceptar->setEnabled(edit);
    cmdinicializa->setEnabled(edit);
}

Decimal frmAsigmon::assigned(int month) const { return m_assigned[size_t(month - 1)]->value(); }
Decimal frmAsigmon::used(int month) const { return m_used[size_t(month - 1)]->value(); }
Decimal frmAsigmon::balance(int month) const { return m_balance[size_t(month - 1)]->value(); }

// 1,000.00 assigned with 250.00 used gives 750.00; 100.00 with 150.00 used gives -50.00.
void frmAsigmon::refreshBalance(int month) {
    m_balance[size_t(month - 1)]->setValue(assigned(month) - used(month));
}

// Returning false refuses the amount, and the balance keeps its earlier figure until a valid one
// is entered. Zero is accepted, and the used amount is not compared.
bool frmAsigmon::leaveAssigned(int month) {
    if (assigned(month) < Decimal()) {
        Dialogs::current().message(QStringLiteral("No es posible presupuestar valores negativos!!!"), QStringLiteral("Error"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    refreshBalance(month);
    return true;
}

// "No" is the default answer, so a hasty Enter changes nothing. Only the boxes are zeroed, used
// amounts included; the closing message tells the user that saving is still needed.
void frmAsigmon::initialize() {
    Dialogs& d = Dialogs::current();
    if (!d.question(QStringLiteral("¿Esta seguro(a) que desea inicializar los montos del presupuesto para el próximo periodo?"),
                    credit::kSystemTitle, Dialogs::YesNo, Dialogs::No, Dialogs::Icon::Question))
        return;
    zeroAll();
    d.message(QStringLiteral("Para confirmar el proceso realizado presione el botón de grabado."), credit::kSystemTitle,
              Dialogs::Icon::Information);
}
