/*
 * Runs the amount-change dialog: prepare() resets it for one change, the value box copies its
 * figure into the open months, and met_procesa() gathers the boxes into an AmountChange and runs
 * it. The limit on each month depends on prp_nmontoante, which the event filter sets when a box
 * gains focus and leaveMonth() compares when it is left. The open months given to prepare() decide
 * both which boxes are enabled and which values are sent.
 */
#include "frmcambmon.h"

#include "BudgetSettings.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/txtdetalle.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace budget;

namespace {
const QString kMask = QStringLiteral("999,999,999.99");
const QString kSystem = QStringLiteral("Mensaje del sistema");
// Pads the month to two digits, so month 3 gives "03" and its box is named txtnmontpre03.
QString two(int m) { return QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')); }

txtdetalle* amountBox(QWidget* parent, const QString& name) {
    auto* b = new txtdetalle(kMask, parent);
    b->setObjectName(name);
    // Negative values are the screen's own refusal, with its own message.
    b->setRange(Decimal::fromString(QStringLiteral("-999999999.99")), Decimal::fromString(QStringLiteral("999999999.99")));
    return b;
}
}  // namespace

frmcambmon::frmcambmon(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("frmcambmon"));
    setKeepsOwnCaption(true);
    auto readOnly = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    txtccuentaini = readOnly("txtccuentaini");
    txtcdescricini = readOnly("txtcdescricini");
    txtccodcentro = readOnly("txtccodcentro");
    txtcdescentro = readOnly("txtcdescentro");
    lbtcentro = new QLabel(QStringLiteral("Centro de Costo:"), this);
    lbtetiqueta = new QLabel(QStringLiteral("Porcentaje"), this);
    lbtetiqueta->setObjectName(QStringLiteral("lbtetiqueta"));
    txtnvalor = amountBox(this, QStringLiteral("txtnvalor"));
    txtnvalor->setValid([this] { return leaveValue(); });

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Cuenta Inicial:"), this), 0, 0);
    head->addWidget(txtccuentaini, 0, 1);
    head->addWidget(txtcdescricini, 0, 2);
    head->addWidget(lbtcentro, 1, 0);
    head->addWidget(txtccodcentro, 1, 1);
    head->addWidget(txtcdescentro, 1, 2);
    head->addWidget(lbtetiqueta, 2, 0);
    head->addWidget(txtnvalor, 2, 1);
    head->setColumnStretch(2, 1);

    auto* frame = new QGroupBox(QStringLiteral(" Meses Presupuestados "), this);
    auto* grid = new QGridLayout(frame);
    // The arrays have 13 places so that the month number is the index; place 0 stays null and must
    // not be used.
    for (int m = 1; m <= 12; ++m) {
        m_labels[size_t(m)] = new QLabel(monthName(m), frame);
        m_labels[size_t(m)]->setObjectName(QStringLiteral("lblmes") + two(m));
        m_months[size_t(m)] = amountBox(frame, QStringLiteral("txtnmontpre") + two(m));
        // Without the filter the value held on entry would not be recorded, and leaveMonth() would
        // compare against a stale one.
        m_months[size_t(m)]->installEventFilter(this);
        m_months[size_t(m)]->setValid([this, m] { return leaveMonth(m); });
        // Two bands of six months, each with a row of labels over a row of boxes: month 8 gives
        // row 2 and column 1, so its label is in row 2 and its box in row 3.
        const int row = ((m - 1) / 6) * 2, col = (m - 1) % 6;
        grid->addWidget(m_labels[size_t(m)], row, col);
        grid->addWidget(m_months[size_t(m)], row + 1, col);
    }
    setTabOrder(txtnvalor, m_months[1]);
    for (int m = 1; m < 12; ++m) setTabOrder(m_months[size_t(m)], m_months[size_t(m + 1)]);

    Botonprocesa1 = new botonprocesa(this);
    Botonprocesa1->setObjectName(QStringLiteral("Botonprocesa1"));
    Cmdsalirforma1 = new QPushButton(this);
    Cmdsalirforma1->setObjectName(QStringLiteral("Cmdsalirforma1"));
    Cmdsalirforma1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Cmdsalirforma1->setToolTip(QStringLiteral("Salir"));
    // With auto-default off, Enter typed in a box does not press one of these buttons as a
    // dialog's default.
    for (QPushButton* b : {static_cast<QPushButton*>(Botonprocesa1), Cmdsalirforma1}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Botonprocesa1);
    buttons->addWidget(Cmdsalirforma1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(Botonprocesa1, &botonprocesa::allowedClick, this, [this] { met_procesa(); });
    connect(Cmdsalirforma1, &QPushButton::clicked, this, [this] { hide(); });
    setCentresShown(false);
}

// The flag counts for more than the display: met_procesa() sends a centre only while it is set,
// whatever text the hidden box holds.
void frmcambmon::setCentresShown(bool shown) {
    m_centres = shown;
    for (QWidget* w : {static_cast<QWidget*>(lbtcentro), static_cast<QWidget*>(txtccodcentro),
                       static_cast<QWidget*>(txtcdescentro)})
        w->setVisible(shown);
}

// Must be called before each showing, because a successful run only hides the dialog and its old
// values would still be there.
void frmcambmon::prepare(bool percent, const QString& account, const QString& description, const QString& centre,
                         const QString& centreName, const std::array<bool, 13>& open) {
    m_kind = percent ? ChangeKind::Percent : ChangeKind::Amount;
    setWindowTitle(percent ? QStringLiteral("Cambio de porcentajes sobre los montos") : QStringLiteral("Desglose de montos"));
    lbtetiqueta->setText(percent ? QStringLiteral("Porcentaje") : QStringLiteral("Monto"));
    txtnvalor->setEnabled(true);
    txtnvalor->setValue(Decimal());
    // Kept as well as applied to the boxes, because met_procesa() selects the months by this array
    // and not by the enabled state.
    m_open = open;
    for (int m = 1; m <= 12; ++m) {
        m_months[size_t(m)]->setValue(Decimal());
        m_months[size_t(m)]->setEnabled(open[size_t(m)]);
    }
    prp_nmontoante = Decimal();
    // Only a posting account of the chart stays in the box; the run then finds no row.
    txtccuentaini->setText(description.isEmpty() ? QString() : account);
    txtcdescricini->setText(description);
    txtccodcentro->setText(centre);
    txtcdescentro->setText(centreName);
    txtccuentaini->setEnabled(false);
}

// Copies the whole value into each enabled month, without dividing it: 1200 puts 1200 in every
// open month. Leaving the box again overwrites months already lowered, so one reduced to 600 goes
// back to 1200. A refused value changes no month.
bool frmcambmon::leaveValue() {
    const QString refusal = valueRefusal(m_kind, txtnvalor->value());
    if (!refusal.isEmpty()) {
        Dialogs::current().message(refusal, kSystem, Dialogs::Icon::Stop);
        return false;
    }
    for (int m = 1; m <= 12; ++m)
        if (m_months[size_t(m)]->isEnabled()) m_months[size_t(m)]->setValue(txtnvalor->value());
    return true;
}

// The two refusals end differently. A negative value returns false and stays in the box; a raised
// one is replaced by the value held on entry and the method returns true. For example, a box that
// held 500 gets 500 back when raisedRefusal() objects to a typed 700.
bool frmcambmon::leaveMonth(int m) {
    txtdetalle* box = m_months[size_t(m)];
    const QString negative = monthRefusal(box->value());
    if (!negative.isEmpty()) {
        Dialogs::current().message(negative, QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return false;
    }
    const QString raised = raisedRefusal(m_kind, box->value(), prp_nmontoante);
    if (!raised.isEmpty()) {
        Dialogs::current().message(raised, QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        box->setValue(prp_nmontoante);
    }
    return true;
}

bool frmcambmon::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<txtdetalle*>(watched)) prp_nmontoante = box->value();
    // The event is only observed: passing it on to the base class leaves the focus change to its
    // normal handling.
    return frmformsimple::eventFilter(watched, event);
}

// Sends what the boxes hold at this moment, with the same kind and open months that prepare()
// stored, so the run agrees with what was offered on screen.
bool frmcambmon::met_procesa() {
    AmountChange change;
    change.account = txtccuentaini->text().trimmed();
    if (m_centres) change.centre = txtccodcentro->text().trimmed();
    change.kind = m_kind;
    change.open = m_open;
    // Closed months are sent as zero together with their closed flag, so nothing left in a
    // disabled box reaches the run.
    for (int m = 1; m <= 12; ++m) change.value[size_t(m)] = m_open[size_t(m)] ? m_months[size_t(m)]->value() : Decimal();
    const ChangeOutcome out = runAmountChange(db(), change, globals().vpbcnomfor);
    // Chooses the icon only. A failure with no rows gets the stop icon unless its message is the
    // SQL inconsistency text; that failure, a failure with rows and a success all get the
    // information icon. The comparison is on the exact wording, so changing that text here or
    // where the run produces it changes the icon.
    const bool readRefusal = !out.ok && out.rows == 0 &&
                             out.message != QString::fromUtf8("Se produjo una inconsistencia en la consulta SQL, la operación se canceló");
    Dialogs::current().message(out.message, kSystem, readRefusal ? Dialogs::Icon::Stop : Dialogs::Icon::Information);
    if (!out.ok) return false;
    // The dialog is hidden before the signal, so directly connected slots run with it already out
    // of the way. On failure neither step happens and the user can correct the values and run
    // again.
    hide();
    emit changed();
    return true;
}
