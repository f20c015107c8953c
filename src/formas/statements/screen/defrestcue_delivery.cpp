// The statement screen's format, period, currency and delivery rules: what a change of
// format, a pick and the list's validation switch on the screen; the history and its
// closing; "Informe moneda local" with its rate date and search; e-mail, members without
// e-mail and the printing-house files with their interlocks.
#include "defrestcue.h"

#include "clases/controls/txtfechas.h"
#include "clases/forms/FillScope.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "formas/statements/output/DefaultFormat.h"
#include "formas/statements/selection/StatementRates.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace statements {

namespace {

// Decodes the literal as UTF-8, which the accented captions and messages here need.
QString s(const char* t) { return QString::fromUtf8(t); }

// One row per check box. A null `tip` means no tooltip. `shown` and `enabled` are only the opening
// state, which the client tests in buildDelivery and the click rules change later.
struct DeliveryBox {
    const char* name;
    const char* caption;
    const char* tip;
    bool shown;
    bool enabled;
};

// Row order is the order on the panel, from grid row 0 down. Each name is also the key the rules
// pass to box(), so renaming one here means changing those lookups too.
const DeliveryBox kDelivery[] = {
    {"chkImprimirUbicacion", "Imprimir Ubicación", "Imprimir la ubicación del Asociado", false, true},
    {"chkEnvio", "Enviar solo a cuentas de correo electrónico", nullptr, true, true},
    {"ChkSalvar", "Guardar el Archivo en Disco", nullptr, false, true},
    {"chkbloquearch", "Bloquear archivo adjunto", nullptr, false, true},
    {"chkenviosincorreo", "Imprimir los que no poseen cuenta de correo", nullptr, true, true},
    {"chkenviamoore", "Generar Archivos Moore", nullptr, false, true},
    {"Checkenvio1", "Capacidad de Pago", "Se envia por correo si tiene una capacidad de pago por encima de 50,000.00", false,
     false},
    {"chkEmiteCierr", "Emitir desde el cierre anterior",
     "Emite los movimientos desde la fecha siguiente al cierre anterior hasta la fecha del cierre seleccionado o fecha actual.",
     false, true},
    {"Checkmensaje", "Emitir  Mensaje", nullptr, false, true},
};

// Falls back to this computer's date while the global working date is unset or invalid.
QDate workingDate() { return globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate(); }

// Runs `left` when the watched control loses the focus.
class FocusLeft : public QObject {
public:
    // The watched widget becomes the parent, so Qt deletes the filter with it and callers can drop
    // the pointer they get from `new`.
    FocusLeft(QWidget* w, std::function<void()> left) : QObject(w), m_left(std::move(left)) { w->installEventFilter(this); }
    // Returning false lets the widget still handle its own event. Qt also sends FocusOut when the
    // window loses activation or a popup opens, so the callback can run several times for one
    // choice and has to bear repetition.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) m_left();
        return false;
    }

private:
    std::function<void()> m_left;
};

}  // namespace

// Needs Cmbcierre, cmbFormatoReporte and the boxes Check35 and chklmonedacal to exist already,
// because deliveryRules connects to them at the end.
void defrestcue::buildDelivery(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    int row = 0;
    for (const DeliveryBox& d : kDelivery) {
        auto* b = new QCheckBox(s(d.caption), panel);
        b->setObjectName(QString::fromLatin1(d.name));
        if (d.tip) b->setToolTip(s(d.tip));
        b->setVisible(d.shown);
        b->setEnabled(d.enabled);
        m_boxes[b->objectName()] = b;
        grid->addWidget(b, row++, 0, 1, 2);
    }
    lblProtocolo = new QLabel(s("Protocolo Correo"), panel);
    lblProtocolo->setObjectName(s("lblProtocolo"));
    opgProtocolo = new QWidget(panel);
    opgProtocolo->setObjectName(s("opgProtocolo"));
    // Both buttons share opgProtocolo as parent, which is what makes Qt treat them as mutually
    // exclusive. The MAPI tick below is only a start value: emailClicked picks again from
    // usesMapi.
    optMapi = new QRadioButton(s("MAPI"), opgProtocolo);
    optMapi->setToolTip(s("Seleccione este protocolo si NO tiene un Servidor de Correos"));
    optSmtp = new QRadioButton(s("SMTP"), opgProtocolo);
    optSmtp->setToolTip(s("Seleccione este protocolo si tiene un Servidor de Correos"));
    optMapi->setChecked(true);
    auto* protocols = new QHBoxLayout(opgProtocolo);
    protocols->addWidget(optMapi);
    protocols->addWidget(optSmtp);
    // Label and group stay hidden until emailClicked shows them for a ticked chkEnvio.
    lblProtocolo->hide();
    opgProtocolo->hide();
    grid->addWidget(lblProtocolo, row, 0);
    grid->addWidget(opgProtocolo, row++, 1);
    grid->addWidget(new QLabel(s("Tipo de cambio al:"), panel), row, 0);
    txtfectipcamb = new txtfechas(panel);
    txtfectipcamb->setObjectName(s("txtfectipcamb"));
    cmdbusqtipc = new QPushButton(s("..."), panel);
    cmdbusqtipc->setObjectName(s("cmdbusqtipc"));
    cmdbusqtipc->setFixedWidth(28);
    auto* rate = new QHBoxLayout;
    rate->addWidget(txtfectipcamb);
    rate->addWidget(cmdbusqtipc);
    grid->addLayout(rate, row++, 1);
    // The nine boxes fill rows 0 to 8, the protocol row 9 and the rate date row 10. The empty row
    // 11 takes the spare height and keeps the controls at the top.
    grid->setRowStretch(row, 1);
    if (m_in.isClient({"0008", "0186", "0225"})) box(s("chkenviamoore"))->show();
    if (m_in.isClient({"0236"})) box(s("chkEmiteCierr"))->show();
    // Comes last because it looks up boxes the loop above has just registered.
    deliveryRules();
}

// Uses clicked and activated, which Qt emits for user actions only. The handlers can therefore set
// each other's boxes and lists without starting a chain: printingHouseClicked unticks chkEnvio and
// emailClicked does not run. Whatever must follow such a change has to be done by the handler
// itself.
void defrestcue::deliveryRules() {
    connect(box(s("Check35")), &QCheckBox::clicked, this, &defrestcue::historyClicked);
    connect(Cmbcierre, &QComboBox::activated, this, &defrestcue::closingChosen);
    new FocusLeft(Cmbcierre, [this] {
        // A disabled list must not write its closing into the dates.
        if (Cmbcierre->isEnabled()) closingChosen();
    });
    new FocusLeft(cmbFormatoReporte, [this] {
        validationRules();
        leaveFormatRules();
    });
    connect(box(s("chklmonedacal")), &QCheckBox::clicked, this, &defrestcue::localCurrencyClicked);
    connect(cmdbusqtipc, &QPushButton::clicked, this, &defrestcue::searchRates);
    connect(box(s("chkEnvio")), &QCheckBox::clicked, this, &defrestcue::emailClicked);
    connect(box(s("chkenviosincorreo")), &QCheckBox::clicked, this, &defrestcue::withoutEmailClicked);
    connect(box(s("chkenviamoore")), &QCheckBox::clicked, this, &defrestcue::printingHouseClicked);
}

// Whenever the format changes, by the user or the screen.
void defrestcue::formatChangeRules() {
    const int f = format();
    // Placed before the null test so the picture button follows the format even while the delivery
    // panel does not exist.
    btnBuscarImagen->setEnabled(f == 5);
    QCheckBox* location = box(s("chkImprimirUbicacion"));
    if (!location) return;   // the delivery panel is not built yet
    location->setVisible(f == 6);
    // Runs on each change, so a tick never carries over from one format to the next.
    location->setChecked(false);
    for (const char* name : {"chkEnvio", "ChkSalvar", "chkenviosincorreo"}) {
        QCheckBox* b = box(s(name));
        // Format 27 clears and disables the three boxes. Leaving it enables them again but does
        // not bring the old ticks back.
        if (f == 27) b->setChecked(false);
        b->setEnabled(f != 27);
    }
}

void defrestcue::capacityRule() {
    if (!m_in.isClient({"0004"})) return;
    const int f = format();
    // The offer depends on both format and e-mail, so pickRules and emailClicked each call this.
    // With format 30, ticking chkEnvio shows the box and unticking hides it; with 29 it shows
    // either way.
    const bool offered = f == 29 || (f == 30 && box(s("chkEnvio"))->isChecked());
    box(s("Checkenvio1"))->setVisible(offered);
    box(s("Checkenvio1"))->setEnabled(offered);
}

// When the user picks a format.
void defrestcue::pickRules() {
    // Every format but 23 cuts the held comment to 250 characters.
    if (format() != 23 && m_comment->text().size() > 250) m_comment->setText(m_comment->text().left(250));
    capacityRule();
}

// After a pick and when the focus leaves the list.
void defrestcue::validationRules() {
    const int f = format();
    // These rules only tick. Going from format 36 to another one leaves chkfiadores and Check34 as
    // they were.
    if (f == 32 || f == 36) box(s("chkfiadores"))->setChecked(true);
    if (f == 36) {
        box(s("Check34"))->setChecked(true);
        box(s("Check34"))->setEnabled(true);
    }
    // Assigned on each pass, unlike the ticks above, so any format other than 45 at client 0164
    // clears Check31.
    box(s("Check31"))->setChecked(f == 45 && m_in.isClient({"0164"}));
}

void defrestcue::leaveFormatRules() {
    btnBuscarImagen->setEnabled(format() == 5);
    // The rate column depends on the format, so a new format needs the rates read again.
    if (m_in.isClient({"0220"})) reloadRates();
}

// Client 0220: cur_tipocambio again, with the rate column of "Informe moneda local" and
// the format.
void defrestcue::reloadRates() {
    StatementRates rates(db(), rateColumnFor(m_in, box(s("chklmonedacal"))->isChecked(), format()));
    // Reads by the working date, not by the date shown in txtfectipcamb.
    const std::optional<Cursor> read = rates.dayRates(workingDate());
    if (!read) {
        Dialogs::current().message(s("Existe un problema consultando los tipos de cambio"), s("Mensajes del sistema"),
                                   Dialogs::Icon::Stop);
        // On failure m_rates keeps the rates read before.
        return;
    }
    m_rates = *read;
}

void defrestcue::historyClicked() {
    QCheckBox* history = box(s("Check35"));
    const bool on = history->isChecked();
    // The end date is free only without history and with chkMov ticked; under history the closing
    // sets it.
    txtfechas2->setEnabled(!on && box(s("chkMov"))->isChecked());
    if (!on) {
        Cmbcierre->setEnabled(false);
        Cmbcierre->setCurrentIndex(-1);
        txtfectipcamb->setDate(workingDate());
    } else if (Cmbcierre->count() > 0) {
        Cmbcierre->setEnabled(true);
        // The closings run newest first, so index 0 is the latest. Setting it by code emits no
        // activated signal, hence the two dates are filled here instead of by closingChosen.
        Cmbcierre->setCurrentIndex(0);
        txtfechas2->setDate(Cmbcierre->currentData().toDate());
        txtfectipcamb->setDate(Cmbcierre->currentData().toDate());
    } else {
        Dialogs::current().message(s("No hay datos históricos"), s("Mensaje del Sistema"), Dialogs::Icon::Information);
    }
    if (Cmbcierre->count() == 0) {
        Dialogs::current().message(s("No existen datos Historicos"), s("Mensaje del sistema"));
        Cmbcierre->setEnabled(false);
        Cmbcierre->setCurrentIndex(-1);
        history->setChecked(false);
    }
}

void defrestcue::closingChosen() {
    // Focus can leave the list with nothing chosen, and then the dates stay as they are.
    if (Cmbcierre->currentIndex() < 0) return;
    const QDate closing = Cmbcierre->currentData().toDate();
    txtfechas2->setDate(closing);
    if (box(s("Check35"))->isChecked()) txtfectipcamb->setDate(closing);
}

void defrestcue::localCurrencyClicked() {
    const bool on = box(s("chklmonedacal"))->isChecked();
    txtfectipcamb->setEnabled(on);
    cmdbusqtipc->setEnabled(on);
    // Ticking and unticking both put the rate date back to the working date.
    txtfectipcamb->setDate(workingDate());
    if (m_in.isClient({"0220"})) reloadRates();
}

void defrestcue::searchRates() {
    BusquedaSpec spec;
    // The inner join limits the search to rates whose currency has a row in comoneda.
    spec.prp_nombtabla = s("cotipocambio t INNER JOIN comoneda m ON m.ccodmoneda = t.ccodmoneda");
    // Columns, headings and widths are matched by position, four of each; change the three lists
    // together.
    spec.prp_tiposbusq = s("t.ccodmoneda,t.dfechatipo,t.ntipocamco,t.ntipocamve");
    spec.prp_encabezados = s("Código de Moneda,Fecha,Compra,Venta");
    spec.prp_anchos = s("100,150,100,100");
    spec.prp_campollave = s("ccodmoneda");
    spec.prp_titbusqueda = s("Buscar tipos de cambio");
    BUSQUEDAS search(this);
    search.configure(spec);
    // Closing the search without a choice leaves the rate date untouched.
    if (search.show() != 1 || search.curbusqueda.isEmpty()) return;
    const int column = search.curbusqueda.columnIndex(s("dfechatipo"));
    if (column >= 0) txtfectipcamb->setDate(search.curbusqueda.value(0, column).toDateTime().date());
}

void defrestcue::emailClicked() {
    QCheckBox* email = box(s("chkEnvio"));
    (m_state.usesMapi ? optMapi : optSmtp)->setChecked(true);
    const bool on = email->isChecked();
    QCheckBox* without = box(s("chkenviosincorreo"));
    without->setChecked(false);
    QCheckBox* lock = box(s("chkbloquearch"));
    QCheckBox* currencies = box(s("Chkdifmonedas"));
    QCheckBox* save = box(s("ChkSalvar"));
    QCheckBox* moore = box(s("chkenviamoore"));
    if (on) {
        lock->setChecked(true);
        lock->show();
        currencies->setEnabled(true);
        save->show();
        // met_repcorreo: the member parameters' default format, with the change rules.
        if (const std::optional<int> format = met_repcorreo(db()))
            setFormat(cmbFormatoReporte->findData(*format) >= 0 ? *format : m_defaultFormat);
        // Has to follow setFormat, whose change rules enable this box again for any format but 27.
        without->setEnabled(false);
        moore->setChecked(false);
        moore->setEnabled(false);
    } else {
        lock->setChecked(false);
        lock->hide();
        cmbFormatoReporte->setEnabled(true);
        without->setEnabled(true);
        currencies->setChecked(false);
        currencies->setEnabled(false);
        save->hide();
        save->setChecked(false);
        moore->setEnabled(true);
        moore->setChecked(false);
    }
    lblProtocolo->setVisible(on);
    opgProtocolo->setVisible(on);
    // Called after the format is settled, since setFormat applies the change rules but not this
    // one.
    capacityRule();
}

void defrestcue::withoutEmailClicked() {
    QCheckBox* email = box(s("chkEnvio"));
    email->setChecked(false);
    // The two choices exclude each other: chkEnvio is available only while this box is unticked.
    email->setEnabled(!box(s("chkenviosincorreo"))->isChecked());
}

void defrestcue::printingHouseClicked() {
    const bool on = box(s("chkenviamoore"))->isChecked();
    box(s("chkenviosincorreo"))->setChecked(false);
    QCheckBox* lock = box(s("chkbloquearch"));
    lock->setChecked(false);
    lock->hide();
    QCheckBox* email = box(s("chkEnvio"));
    QCheckBox* moves = box(s("chkMov"));
    QCheckBox* guarantees = box(s("Check31"));
    QCheckBox* currencies = box(s("Chkdifmonedas"));
    QCheckBox* save = box(s("ChkSalvar"));
    if (on) {
        currencies->setEnabled(true);
        // Picks by position and passes on that item's data. Index 22 is the 23rd entry, so
        // inserting or reordering formats above it changes the result.
        setFormat(cmbFormatoReporte->itemData(22).toInt());   // item 23
        save->hide();
        email->setEnabled(false);
        email->setChecked(false);
        if (cmbFormatoReporte->currentText() != s("ORTAMUVELA")) guarantees->setEnabled(true);
        moves->setEnabled(false);
        moves->setChecked(false);
        if (m_in.isClient({"0008"})) {
            // Client 0008 replaces the choice just made with the seventh entry and locks the list;
            // unticking the box unlocks it.
            setFormat(cmbFormatoReporte->itemData(6).toInt());   // item 7
            cmbFormatoReporte->setEnabled(false);
        }
    } else {
        cmbFormatoReporte->setEnabled(true);
        currencies->setChecked(false);
        currencies->setEnabled(false);
        save->hide();
        save->setChecked(false);
        email->setEnabled(true);
        email->setChecked(false);
        guarantees->setEnabled(true);
        moves->setEnabled(true);
    }
    // Stays last because the branches above change chkMov. Ticking the printing-house box unticks
    // it, so both dates go off, and they stay off after unticking until chkMov is ticked again.
    txtfechas1->setEnabled(moves->isChecked());
    txtfechas2->setEnabled(moves->isChecked());
}

}  // namespace statements
