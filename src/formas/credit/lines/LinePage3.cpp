// Page 3 "Liquidaciones y Cuentas Contables": the liquidation group, the member statuses a
// loan of the line is requested or approved in, three flags, the ledger accounts with the
// entry types, and the disbursement forms.
//
// The account boxes' check on leaving (the account of the line's currency, a posting
// account, else refused, emptied and the search opened) is the screen's, shared with the
// account boxes of page 2 (crfplineas::checkAccount).
#include "LinePage3.h"

#include "LineFieldMakers.h"

#include "clases/controls/checkboxqx.h"

#include <QVBoxLayout>
#include <QWidget>

namespace line {

namespace {

using namespace fields;

QString k(const char* s) { return QString::fromLatin1(s); }

const QString kIncrease = QStringLiteral("nincreliqu");
const QString kDestination = QStringLiteral("clineliqui");
const QString kStatus = QStringLiteral("cstatusaso");
const QString kOtherStatus = QStringLiteral("caplidifer");

// Which installation sees which controls of the page; rows 8 to 10 and the transfer
// disbursement are never shown.
struct ClientControls {
    QStringList clients;   // empty: nobody
    QStringList controls;
};
const std::vector<ClientControls>& clientControls() {
    static const std::vector<ClientControls> t = {
        {{}, {k("ccuentaicp"), k("ccuentaaig"), k("ccuentadcc"), k("ctransandb")}},
        {{k("0004")}, {k("ccuentpoli")}},
        {{k("0010"), k("0035"), k("0027")}, {k("cctasobran")}},
        {{k("0374")}, {k("cvalidreca"), k("ccuentprov")}},
        {{k("0104")}, {k("cmanejaest")}},
    };
    return t;
}

std::vector<Field> liquidationFields() {
    const QString statusHeading = u8("Estado del ") + memberWord() + u8(" al solicitar o aprobar un crédito:");
    return {
        heading("lbtsobreliquidaciones", u8("Sobre liquidaciones"),
                "En liquidaciones de asociados, los créditos al descubierto se trasladarán a otro tipo de crédito."),
        check("cpermliqui", nullptr,
              "En liquidaciones de asociados, los créditos al descubierto se trasladarán a otro tipo de crédito."),
        list("clineliqui", "Línea a destinar liquidación", 24),
        amount("nincreliqu", "Incremento tasa de interés al renunciar", "999.99"),
        heading("lbtestadoaso", statusHeading, "Estatus requeridos de asociados para solicitar un crédito de este tipo."),
        choice("cestadoact", "Activo [ ]:", {k("S"), k("N"), k("Ambos")}, {k("S"), k("N"), k("A")}),
        choice("cestadoren", "Renuncia [R]:", {k("S"), k("N")}, {k("S"), k("N")}),
        choice("cestadoliq", "Liquidado [L]:", {k("S"), k("N")}, {k("S"), k("N")}),
    };
}

std::vector<Field> flagFields() {
    Field leaveOut = check("comiteliqu", nullptr,
                           "Los créditos de este tipo no se mostrarán en el proceso de liquidación de asociados.");
    leaveOut.caption = u8("¿Omitir en liquidación de ") + memberWord() + u8("?");
    Field others = check("caplidifer");
    others.caption = u8("Aplicar también a los ") + memberWordLower() + u8("s cuyo estatus sea diferente al establecido");
    const char* statusTip = "El envío de la deducción de la cuota se realizará sólo a asociados con el estatus seleccionado.";
    Field byStatus = check("cmanstatus", nullptr, statusTip);
    Field status = hiddenLabel(list("cstatusaso", "", 20));
    status.tip = u8(statusTip);
    return {
        check("comitecart", nullptr, "Los créditos de este tipo no se mostrarán en el reporte de Cartera de crédito."),
        leaveOut,
        byStatus,
        status,
        others,
        heading("lbttiposdesembolso", u8("Tipos de transacción al aprobar créditos"), "Formas de desembolsar el crédito."),
        check("ctransandb", "Transferencia"),
        check("ctransache", "Solicitud"),
        besides(check("ctransagir", "Giro en tránsito")),
        check("ctransacxp", "Cuenta por Pagar"),
        besides(check("ctransapro", "Producto")),
        besides(check("ctransprov", "Proveedor")),
        heading("lbtotrosdesembolso", QString()),
        check("cpermorden", "Permite emitir ordenes de compra"),
        check("cmodcuenta", "Permitir modificar cuenta contable en aprobación de créditos",
              "Habilita el campo en la aprobación del crédito para cambiar la cuenta contable del desembolso."),
    };
}

std::vector<Field> accountFields() {
    return {
        heading("lbtcuentacontable", u8("Cuenta Contable")),
        account("ccuentinte", "Intereses Corrientes"),
        account("ccuentmora", "Intereses Moratorios"),
        account("ccuentacxc", "Cuentas por Cobrar"),
        account("ccuentadxc", "Documentos por Cobrar"),
        account("ccuentacxp", "Cuentas por Pagar"),
        account("cinterxcob", "Intereses ganados no\npercibidos (CxC)"),
        account("ccuentaicp", "Intereses por pagar"),
        account("ccuentaaig", "Intereses ganados (COA)"),
        account("ccuentadcc", "Intereses por cobrar (COD)"),
        account("ccuentcadm", "Cargos Administrativos.", "Cuenta para registrar los Cargos Administrativos."),
        check("cusaaprcxp", "Envío desembolso a cuenta transitoria(Cuenta por pagar)",
              "Cuenta para aprobar créditos cuyo desembolso es por transferencia o cheque y aplica para creditos normales,"
              " rapidos y aprobación en lote"),
        account("cctaaprcxp", ""),
        account("cctasobran", "Cuenta Sobrantes ", "Cuenta Sobrantes (Abono Extraordinario - Nota de Crédito)"),
        account("ccuentpoli", "Cuenta Póliza INS"),
        check("cvalidreca", "Utiliza cuenta Recaudadora. Cuenta de proveedor."),
        account("ccuentprov", "", "Cuenta para el registro de Proveedores."),
        check("cmanejaest", "Maneja estimación contable.", "Valida si genera asientos por estimación"),
        heading("lbtasientos", QString()),
        list("ctipasient", "Tipo de asiento contable"),
        list("ctipasianu", "Tipo de asiento para anulaciones"),
    };
}

void build(QWidget* page, FieldForm& form) {
    // The liquidation group and the statuses, the flags and disbursement forms, then the
    // accounts, one under the other.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto panel = [page](const char* name) {
        auto* w = new QWidget(page);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    QWidget* liquidation = panel("shaliquidaciones");
    QWidget* flags = panel("shaindicadores");
    QWidget* accounts = panel("shacuentas");
    form.add(new FieldPanel(liquidation, liquidationFields(), 1));
    form.add(new FieldPanel(flags, flagFields(), 1));
    form.add(new FieldPanel(accounts, accountFields(), 1));
    layout->addWidget(liquidation);
    layout->addWidget(flags);
    layout->addWidget(accounts);
    layout->addStretch(1);
    // Ticking "Determinado por estatus" puts the focus in the status list, once the rules
    // have shown and opened it.
    auto* byStatus = form.get<checkboxqx>(QStringLiteral("chkcmanstatus"));
    QWidget* status = form.widget(QStringLiteral("cbocstatusaso"));
    if (byStatus && status)
        QObject::connect(byStatus, &checkboxqx::userChanged, status, [byStatus, status] {
            if (byStatus->isChecked()) status->setFocus(Qt::OtherFocusReason);
        }, Qt::QueuedConnection);
}

// A click on the page puts the focus on the liquidation permission.
void clicked(QWidget* page, const LineView&, const LineRuleEnv&) {
    if (QWidget* box = page->findChild<QWidget*>(QStringLiteral("chkcpermliqui"))) box->setFocus(Qt::MouseFocusReason);
}

void rules(LineRules& r) {
    // The permission to move an uncovered loan: without it no destination and no increase.
    r.onChange("cpermliqui", [](LineRuleRun& run) {
        if (!run.ticked()) {
            run.force(kIncrease, Decimal());
            run.force(kDestination, QString());
            run.lock(kIncrease);
            run.lock(kDestination);
            return;
        }
        run.unlock(kIncrease);
        run.unlock(kDestination);
        // The first line of the list: the other lines in code order, never the line shown.
        QString first;
        if (run.env().db) {
            const QString shown = run.env().stored ? run.env().stored->text(QStringLiteral("ccodigolin")) : QString();
            first = run.env().db->scalar(QStringLiteral("SELECT MIN(ccodigolin) FROM crcodlinea WHERE ccodigolin <> ?"),
                                         {shown}).toString().trimmed();
        }
        run.force(kDestination, first);
    });
    r.onLeave("nincreliqu", [](LineRuleRun& run) {
        const Decimal v = run.value().toDecimal();
        const char* refusal = v < Decimal() ? "Valor no puede ser menor a cero"
                              : v > Decimal(100) ? "Valor no puede ser mayor a cien"
                                                 : nullptr;
        if (!refusal) return;
        run.message(QString::fromUtf8(refusal), QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
        run.keepFocus();
    });
    r.onChange("cmanstatus", [](LineRuleRun& run) {
        const bool on = run.ticked();
        run.setShown(kStatus, on);
        run.setLocked(kStatus, !on);
        run.tick(kOtherStatus, false);
        run.setLocked(kOtherStatus, !on);
    });
    // A collection-box agreement line always stays out of the portfolio.
    r.onChange("comitecart", [](LineRuleRun& run) {
        if (!run.ticked() && run.value(QStringLiteral("ctipoconve")).toInt() == 1) run.tick(QStringLiteral("comitecart"));
    });
    r.onChange("cusaaprcxp", [](LineRuleRun& run) {
        const QString account = QStringLiteral("cctaaprcxp");
        const bool on = run.ticked();
        run.setLocked(account, !on);
        run.setLocked(searchKey(account), !on);
        if (!on) run.force(account, QString());
    });
    r.onSet("cvalidreca", [](LineRuleRun& run) {
        const QString account = QStringLiteral("ccuentprov");
        run.setLocked(account, !run.ticked());
        run.setLocked(searchKey(account), !run.ticked());
    });
    // "Giro en tránsito" and page 2's "Autoriza a cajas realizar transacciones." go together.
    r.onChange("ctransagir", [](LineRuleRun& run) { run.tick(QStringLiteral("cautoricaj"), run.ticked()); });
    r.onChange("cautoricaj", [](LineRuleRun& run) { run.tick(QStringLiteral("ctransagir"), run.ticked()); });
}

void opened(LineView& view, const LineRuleEnv& env) {
    for (const ClientControls& c : clientControls()) {
        const bool shown = !c.clients.isEmpty() && env.list && env.list->installation().isClient(c.clients);
        for (const QString& control : c.controls) view.setShown(control, shown);
    }
    view.setShown(kStatus, false);
    // Whether the accounts may be changed here: a parameter of the accounting set-up.
    QString editable = QStringLiteral("S");
    if (env.db) {
        Cursor row;
        if (env.db->exec(QStringLiteral("SELECT cmodctacon FROM coparametr"), {}, &row) && !row.isEmpty())
            editable = row.value(0, 0).toString().trimmed();
    }
    view.setQuietly(kAccountsEditable, editable);
}

}  // namespace

const LinePage& page3() {
    static const LinePage p{build, rules, opened, nullptr, nullptr, clicked};
    return p;
}

}  // namespace line
