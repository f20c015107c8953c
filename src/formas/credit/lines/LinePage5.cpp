// Page 5 "Convenios y Proveedores": whether the line serves an agreement with a supplier,
// of which kind, with which supplier, the product that carries the member's payment
// commitment and how many pending instalments a member may have; a note panel explains
// the kinds.
#include "LinePages.h"

#include "LineFieldMakers.h"

#include "clases/controls/lbtetiquet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace line {

namespace {

using namespace fields;

const QString kKind = QStringLiteral("ctipoconve");
const QString kSupplier = QStringLiteral("ccodprovee");
const QString kProduct = QStringLiteral("ccoddeduc1");
const QString kPending = QStringLiteral("ncuotasatr");

// What each agreement kind opens: the supplier, the product and the pending instalments
// (a field the kind does not open is emptied, the count set to 0, and locked).
struct KindRule {
    int kind;
    bool supplier, product, pending;
};
constexpr KindRule kKindRules[] = {
    {1, true, false, false},
    {2, true, false, false},
    {3, true, true, true},
    {4, false, false, false},
};

void applyKind(LineRuleRun& run, int kind) {
    run.lock(kPending);
    for (const KindRule& k : kKindRules) {
        if (k.kind != kind) continue;
        run.setLocked(kSupplier, !k.supplier);
        if (!k.supplier) run.clear(kSupplier);
        run.setLocked(kProduct, !k.product);
        if (!k.product) run.clear(kProduct);
        if (!k.pending) run.force(kPending, Decimal());
        run.setLocked(kPending, !k.pending);
    }
}

void rules(LineRules& r) {
    r.onSet("ctipoconve", [](LineRuleRun& run) {
        const qint64 kind = run.value().toInt();
        if (run.byProgram()) {
            if (kind < 1 || kind > 4) {
                run.force(kKind, qint64(4));
                return;
            }
            // A kind shown or set while the buttons are locked opens nothing.
            if (!run.view().locked(kKind)) applyKind(run, int(kind));
            return;
        }
        applyKind(run, int(kind));
        // A collection-box agreement keeps its loans out of the credit portfolio.
        if (kind == 1) run.tick(QStringLiteral("comitecart"));
    });
    r.onLeave("ncuotasatr", [](LineRuleRun& run) {
        const Decimal n = run.value().toDecimal();
        if (n < Decimal()) run.force(kPending, Decimal() - n);
    });
}

lbtetiquet* note(QWidget* parent, const char* name, const QString& text) {
    auto* l = lbtetiquet::create(parent, name, text.toUtf8().constData());
    l->setWordWrap(true);
    return l;
}

void build(QWidget* page, FieldForm& form) {
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QWidget(page);
    left->setObjectName(QStringLiteral("shaconvenios"));
    Field pending = amount("ncuotasatr", "", "9999999999");
    pending.caption = u8("Número máximo de cuotas pendientes del ") + memberWord().toLower();
    // The kinds in a panel of their own, so their long captions take no label column.
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* kinds = new QWidget(left);
    kinds->setObjectName(QStringLiteral("shatipoconvenio"));
    auto* agreement = new QWidget(left);
    agreement->setObjectName(QStringLiteral("shaproveedor"));
    leftLayout->addWidget(kinds);
    leftLayout->addWidget(agreement);
    form.add(new FieldPanel(
        kinds,
        {
            heading("lbttipoconvenio", u8("Tipo de Convenio")),
            hiddenLabel(choice("ctipoconve", "",
                               {u8("1.- Convenio en forma de caja recaudadora (Se omiten de la cartera de crédito)"),
                                u8("2.- Convenio por medio de solicitudes previas"),
                                u8("3.- Convenio con responsabilidad de pago del proveedor"), u8("4.- No utiliza convenios")},
                               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, true)),
        },
        1));
    form.add(new FieldPanel(
        agreement,
        {
            list("ccodprovee", "Proveedor "),
            list("ccoddeduc1", "Producto para generar compromiso de pago"),
            pending,
        },
        1));

    // The note panel: two short labels a kind, under its title and a dividing line.
    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("shanotaconvenios"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(340);
    auto* notes = new QVBoxLayout(panel);
    const QString m = memberWord().toLower();
    notes->addWidget(note(panel, "lbttitulonota", u8("Sobre los tipos de convenio")));
    auto* rule = new QFrame(panel);
    rule->setObjectName(QStringLiteral("linnotaconvenios"));
    rule->setFrameShape(QFrame::HLine);
    notes->addWidget(rule);
    const QString texts[] = {
        u8("1.- El ") + m + u8(" compra al proveedor y se genera un crédito que no forma parte de la cartera de crédito,"
                               " por lo que no produce movimientos contables."),
        u8("Cada abono del ") + m + u8(" a ese crédito aumenta el saldo por pagar al proveedor de la línea; la cuenta"
                                      " contable debe ser la del proveedor."),
        u8("2.- El proveedor consulta a la institución el disponible de crédito del ") + m
            + u8("; se genera una solicitud de crédito."),
        u8("La solicitud se aprueba cuando el proveedor envía la información de sus ventas a crédito."),
        u8("3.- El proveedor vende sin considerar el disponible del ") + m
            + u8(" y la institución le paga el total de sus ventas."),
        u8("Si el ") + m + u8(" deja de pagar una o dos cuotas, su monto se cobra al proveedor; con tres cuotas de atraso se"
                             " rebaja al proveedor todo el saldo del crédito del ") + m + u8("."),
    };
    int n = 0;
    for (const QString& t : texts) notes->addWidget(note(panel, QStringLiteral("lbtnota%1").arg(++n).toLatin1().constData(), t));
    notes->addStretch(1);
    layout->addWidget(left, 1, Qt::AlignTop);
    layout->addWidget(panel);
}

}  // namespace

const LinePage& page5() {
    static const LinePage p{build, rules, nullptr, nullptr};
    return p;
}

}  // namespace line
