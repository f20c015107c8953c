// The controls of page 1 "Generales", in three columns: the line's identity and kind, its
// interest and rates, its instalment and collection. Each column's control takes its
// name and caption from the record's metadata; the controls that are no column of their
// own (the priority's mirror, the three boxes of the arrears formula, the integration
// button) are named here.
#include "LinePage1.h"

#include "clases/ScreenHost.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "schema/credit/LineColumns.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace line {

namespace {

QString k(const char* name) { return QString::fromUtf8(name); }

// The control of a column, named and captioned as the record says.
Field of(const char* column, FieldKind kind, int length = 0, const char* mask = "") {
    const schema::credit::LineColumn* c = schema::credit::lineColumn(k(column));
    Field f;
    f.name = c->control();
    f.caption = c->caption;
    f.kind = kind;
    f.length = length;
    f.mask = k(mask);
    f.column = c->lower();
    return f;
}

Field check(const char* column) { return of(column, FieldKind::Check); }

// A choice group whose buttons store the column's codes in order.
Field choice(const char* column, const QStringList& captions) {
    Field f = of(column, FieldKind::Option);
    f.options = captions;
    f.values = schema::credit::lineColumn(k(column))->codes.mid(0, captions.size());
    return f;
}

Field figure(const char* column, const char* mask) { return of(column, FieldKind::Amount, int(qstrlen(mask)) + 1, mask); }

Field spinner(const char* column, const char* range) {
    Field f = of(column, FieldKind::Spin);
    f.mask = k(range);
    return f;
}

// A control that is no column.
Field own(const char* name, const char* caption, FieldKind kind, int length = 0) {
    Field f;
    f.name = k(name);
    f.caption = k(caption);
    f.kind = kind;
    f.length = length;
    return f;
}

std::vector<Field> identityAndKind() {
    Field code = of("ccodigolin", FieldKind::Text, 10);
    Field prefix = of("cprefijoli", FieldKind::Upper, 4, "NNNN");
    Field priority = spinner("nprioridad", "0:999");
    priority.tip = k("Prioridad=0 permite modificar en monto a liquidar");
    Field mirror = own("TxtnPrioridad", "", FieldKind::Text, 3);
    mirror.sameRow = true;
    Field alertDays = spinner("nusavarcan", "0:999");
    alertDays.sameRow = true;
    return {code,
            of("cdetalleli", FieldKind::Text, 30),
            prefix,
            of("ccomentali", FieldKind::Text, 100),
            priority,
            mirror,
            choice("cmodalidad", {k("&Normal"), k("&Rápido"), k("&Ambos")}),
            choice("coperador", {k("+"), k("-")}),
            check("cdesactlin"),
            check("cliegoista"),
            check("ccanfianza"),
            check("ccrerevolu"),
            check("cliquevant"),
            check("cdesemprog"),
            check("cenfovivie"),
            check("cincreprau"),
            check("cmodiplazo"),
            check("cvalnotdeb"),
            check("cvalndxapr"),
            check("cvalcrefec"),
            check("cutitiquet"),
            check("cusavarcan"),
            alertDays,
            check("cincrepins"),
            check("cdesgarant"),
            check("ccredixmes"),
            check("ccreinfutu"),
            of("dfechavenc", FieldKind::Date),
            check("cutilendeu"),
            own("Command1", "Parámetros integración", FieldKind::Button)};
}

std::vector<Field> interestAndRates() {
    Field formula = of("cincreporc", FieldKind::Text, 1);
    formula.caption.clear();
    return {choice("cmodcalcin", {k("Cuota Nivelada (CN)"), k("Cuota Descendente (CD)"), k("Flat (CF)"), k("Sin Tasa (ST)")}),
            check("cintereflu"),
            check("ctasarevis"),
            figure("nperiorevi", "9999"),
            check("crevivaria"),
            choice("cajustarev", {k("Cuota"), k("Plazo")}),
            check("cbloqueoli"),
            choice("ctasarefer", {k("Principal"), k("Tiempo")}),
            figure("ntasapisol", "999.99"),
            check("comitetasp"),
            check("cutasaesca"),
            figure("cpertasaes", "9999"),
            check("ctasasegpr"),
            check("cmodiftasa"),
            check("cusavartas"),
            figure("nintermora", "999.99"),
            own("chkcIncrePorc", "Incrementar en forma porcentual a la tasa original. ((T*P)+T)", FieldKind::Check),
            own("chkpuntos", "Mantener tasa del crédito y sumar los puntos indicados. (T+P)", FieldKind::Check),
            own("chkporcentasa", "Aplica únicamente incremento porcentual a la tasa original. (T*P)", FieldKind::Check),
            formula,
            choice("nddiasbase", {k("360"), k("365")}),
            check("cusadecima"),
            choice("ctiporedon", {k("a &0"), k("a 0 ó &5"), k("&No redondear"), k("&Redondeo 1 Decimal")}),
            check("cbloqinter"),
            figure("nporcliqui", "999.99")};
}

std::vector<Field> instalmentAndCollection() {
    return {choice("cformapago", {k("Proyección"), k("Ventanilla")}),
            check("cusacortei"),
            check("cusafeform"),
            check("cfechaform"),
            check("ccanceinte"),
            choice("cintsumres", {k("+"), k("--")}),
            check("cintfinmes"),
            check("cmodpriabo"),
            check("cintfecini"),
            check("cintevenci"),
            check("ccuotxadel"),
            check("cintecuota"),
            check("csolointer"),
            check("ccuotacrec"),
            figure("nfactincre", "9999"),
            figure("nperincrem", "999999"),
            figure("nporcdescu", "99.999999"),
            figure("ndiasnocre", "9999"),
            check("ccuotaprog")};
}

// Moves `second` out of its own cell to stand right after `first`.
void besides(FieldPanel* panel, QWidget* first, QWidget* second) {
    QGridLayout* grid = panel->grid();
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(first), &row, &column, &rows, &columns);
    grid->removeWidget(first);
    grid->removeWidget(second);
    auto* pair = new QWidget(panel->container());
    auto* h = new QHBoxLayout(pair);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(first);
    h->addWidget(second);
    h->addStretch(1);
    grid->addWidget(pair, row, column, rows, columns);
}

}  // namespace

std::vector<Field> page1Fields() {
    std::vector<Field> all = identityAndKind();
    for (auto part : {interestAndRates(), instalmentAndCollection()}) all.insert(all.end(), part.begin(), part.end());
    return all;
}

void buildPage1(QWidget* page, FieldForm& form) {
    auto* sections = new QVBoxLayout(page);
    for (const std::vector<Field>& fields : {identityAndKind(), interestAndRates(), instalmentAndCollection()}) {
        auto* section = new QWidget(page);
        auto* panel = new FieldPanel(section, fields, 1);
        form.add(panel);
        sections->addWidget(section);
        // A spinner's companion stands right beside it.
        for (const auto& [first, second] : {std::pair{"SpnnPrioridad", "TxtnPrioridad"}, std::pair{"chkavisoencaj", "txtnusavarcan"}})
            if (panel->widget(k(first))) besides(panel, panel->widget(k(first)), panel->widget(k(second)));
    }
    sections->addStretch(1);

    // The priority's box beside the spinner only shows its value.
    auto* spin = form.get<QSpinBox>(QStringLiteral("SpnnPrioridad"));
    auto* mirror = form.get<txttexcarc>(QStringLiteral("TxtnPrioridad"));
    mirror->setReadOnly(true);
    mirror->setFocusPolicy(Qt::NoFocus);
    mirror->setText(QString::number(spin->value()));
    QObject::connect(spin, &QSpinBox::valueChanged, mirror, [mirror](int v) { mirror->setText(QString::number(v)); });

    // "Ambos" has a name of its own, so the installations that do not offer it hide it;
    // "No redondear" is never offered (a line holding it shows no rounding chosen).
    form.get<optiongroupqx>(QStringLiteral("OptcModalidad"))->option(3)->setObjectName(QStringLiteral("OptcModalidadAmbos"));
    form.get<optiongroupqx>(QStringLiteral("OptcTipoRedon"))->option(3)->hide();
    // The arrears rate's caption changes with the formula: room for the longer one.
    if (lbtetiquet* label = form.label(QStringLiteral("TxtnInterMora"))) {
        const int wide = label->fontMetrics().horizontalAdvance(arrearsRateCaption(QStringLiteral("O"))) + 8;
        label->setMaximumWidth(QWIDGETSIZE_MAX);
        label->setMinimumWidth(qMax(label->minimumWidth(), wide));
    }
    // The formula's code stands behind its three boxes.
    form.widget(QStringLiteral("txtcincreporc"))->hide();

    // The integration parameters are a screen of their own.
    auto* integration = form.get<QPushButton>(QStringLiteral("Command1"));
    QObject::connect(integration, &QPushButton::clicked, page,
                     [page] { ScreenHost::instance().openOrSay(QStringLiteral("crfpparacr"), {}, page->window()); });
}

}  // namespace line
