// Page 6 "Sobre Disponibles y Otros": its controls in four parts (availability, payment
// capacity and instalments, other settings, and the online self-service frame), who sees
// which, and its rules (LinePage6Rules.cpp).
#include "LinePage6.h"

#include "clases/forms/FieldPanel.h"

#include <QFrame>
#include <QHash>
#include <QVBoxLayout>

namespace line {

namespace {

// Captions and tips hold accented letters, so the literals are read as UTF-8 and not as Latin-1.
QString s(const char* t) { return QString::fromUtf8(t); }

// What the page changes in a field built from metadata, matched by column. A null member leaves
// the metadata's value alone. An empty caption is not null, so "" blanks the caption: nvecescapa
// and nvecescapf stand under their check box without a text of their own.
struct Look {
    const char* column;
    const char* caption = nullptr;   // when the record's caption is not the control's
    const char* mask = nullptr;
    const char* tip = nullptr;
};

// A column with no row here keeps what the metadata gave it. The trailing members may be left out,
// as in the nmontomini row, and then stay null.
const Look kLooks[] = {
    {"cdiscreglo", nullptr, nullptr,
     "El monto a prestar será calculado en base al monto de los productos que se utilicen para disponible global."},
    {"cdispondeb", nullptr, nullptr, "Al realizarle notas de débito al crédito, se valida el disponible de crédito."},
    {"cutidispex", nullptr, nullptr,
     "Disponible utilizado en facturación siempre que la línea de crédito tenga marcado este parámetro"},
    {"nporcsalar", nullptr, "999.99",
     "Porcentaje a utilizar para el salario neto como disponible , unicamente es funcional para Autogestión y SMS"},
    {"ctasavaria", nullptr, nullptr, "La tasa de interés varía según la disponibilidad de crédito."},
    {"cpercondis", nullptr, nullptr,
     "Este parámetro permite indicar si la línea  de crédito se muestra en el proceso de Congelar y Descongelar "
     "disponible de crédito"},
    {"nmontomini", nullptr, "999,999,999.99"},
    {"nmontomaxi", nullptr, "999,999,999,999.99"},
    {"cmtoxantig", nullptr, nullptr, "El monto máximo a prestar varía según la antigüedad del asociado."},
    {"cmaximosgc", nullptr, nullptr, "El monto máximo a financiar se valida por línea o por operación."},
    {"nporccapag", nullptr, "999.99"},
    {"ncapacmini", nullptr, "999,999,999.99",
     "Permite limitar la capacidad de pago a cierto monto minimo , si no se cumple el minimo la capacidad sera negativa,"},
    {"cnvecescap", nullptr, nullptr, "La capacidad de pago debe ser un número de veces de la cuota"},
    {"nvecescapa", "", "999.99"},
    {"cnvecescaf", nullptr, nullptr, "La capacidad de pago debe ser un número de veces de la cuota"},
    {"nvecescapf", "", "999.99"},
    {"ncappagfia", nullptr, "999.99"},
    {"nporcfiado", nullptr, "999.99", "En caso contrario la base del disponible es el máximo de la línea."},
    {"ntiempofia", nullptr, "9999"},
    {"cutiliccss", nullptr, nullptr, "Usar porcentaje aplicado sobre el salario bruto, correspondiente al rebajo de la CCSS"},
    {"nporceccss", nullptr, "999.99", "Porcentaje aplicado sobre el salario bruto, correspondiente al rebajo de la CCSS"},
    {"ncuotamini", nullptr, "999,999,999.99"},
    {"ncuotamaxi", nullptr, "999,999,999.99",
     "Cuota máxima permitida a los créditos, si la cuota excede este monto, entonces se incrementa el plazo. La cuota "
     "que se define se toma como mensual. SOLO APLICA A FACTURACIÓN."},
    {"cmodicuota", nullptr, nullptr, "En el registro de solicitud, permite definir la cuota a deducir."},
    {"creccuomay", nullptr, nullptr, "Al ingresar notas de débito para aumento del saldo."},
    {"crecuocero", nullptr, nullptr, "Al ingresar notas de débito para aumento del saldo."},
    {"nvalcancuo", "", "9999"},
    {"ccongeprod", nullptr, nullptr, "Congela el monto de un producto."},
    {"cfechaflex", nullptr, nullptr,
     "bandera para indicar si la fecha de pago del crédito debe ser definida por el usuario"},
    {"comimoragl", nullptr, nullptr,
     "Si marca este parámetro en varevud ir evovu no se considera esta línea en el proceso de cálculo de morosidad"},
    {"ccalcuotgl", nullptr, nullptr,
     "Si marca este parámetro en varevud ir evovu  se permitirá  ver para el cálculo de cuota."},
};

// The buttons' captions of the page's choice groups.
const QHash<QString, QStringList>& choiceCaptions() {
    // The captions are matched to the record's codes by position, so each list must follow the
    // order of its column's codes. For cmaximosgc the first button, "Crédito", binds the first
    // code and "Línea" the second. Reordering a list here would store the wrong code without any
    // error.
    static const QHash<QString, QStringList> c = {
        {s("cmaximosgc"), {s("Crédito"), s("Línea")}},
        {s("cpagsalbru"), {s("Bruto"), s("Neto")}},
        {s("ccongeprod"), {s("No Congelar"), s("Congelar Obligatoriamente"), s("Congelar Opcionalmente")}},
    };
    return c;
}

// The page's fields by column, from the record's metadata with the page's own looks.
QHash<QString, Field> fieldsByColumn() {
    // Keyed by column so that page6Fields can place the fields in its own order, whatever order
    // the metadata has. The loop takes each field by copy, because the looks are written into it
    // before it is stored.
    QHash<QString, Field> out;
    for (Field f : metadataFields(6)) {
        for (const Look& l : kLooks) {
            // The search goes on after a match, so if a column had two rows both would apply, and
            // the later one would win where they overlap.
            if (f.column != QLatin1String(l.column)) continue;
            if (l.caption) f.caption = s(l.caption);
            if (l.mask) {
                f.mask = s(l.mask);
                // The length follows the mask and replaces the one taken from the column width,
                // with one character to spare: "999.99" has 6 characters and gives 7.
                f.length = int(f.mask.size()) + 1;
            }
            if (l.tip) f.tip = s(l.tip);
        }
        if (auto it = choiceCaptions().constFind(f.column); it != choiceCaptions().constEnd()) {
            // The codes must move to the values before the captions overwrite the options. In the
            // other order the captions would be bound as if they were the codes, and the codes
            // would be lost.
            f.values = f.options;
            f.options = *it;
        }
        out.insert(f.column, f);
    }
    return out;
}

// A heading has a name and no column. That name is how build sorts the online heading into its
// frame and how the visibility table refers to a heading.
Field heading(const QString& name, const char* caption, const char* tip = nullptr) {
    Field f{name, s(caption), FieldKind::Caption};
    if (tip) f.tip = s(tip);
    return f;
}

// Rows of one field, or of a check box and the value it opens under it.
using Rows = std::vector<std::pair<const char*, const char*>>;

// Appends the fields in the order of the rows, a check box directly before the value it opens. A
// column that the metadata does not supply comes out of the hash as a default-constructed Field,
// with no error, so a name in the rows must match a column of page 6 exactly.
void addRows(std::vector<Field>& out, const QHash<QString, Field>& by, const Rows& rows) {
    for (const auto& [first, second] : rows) {
        out.push_back(by.value(s(first)));
        if (!second) continue;
        out.push_back(by.value(s(second)));
    }
}

// Splits the single list of page6Fields over three panels. The order inside each panel is the
// order of that list, and the panels stand one under the other: main part, payment day, online
// options.
void build(QWidget* page, FieldForm& form) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    const std::vector<Field> fields = page6Fields();
    // The main part, then the two frames, each a panel of its own.
    std::vector<Field> main, paymentDay, online;
    // Whatever is not named here falls into the main part. A new field meant for one of the frames
    // therefore needs its column or heading name added to these conditions, besides its place in
    // page6Fields.
    for (const Field& f : fields) {
        if (f.column == u"cfechaflex") paymentDay.push_back(f);
        else if (f.column == u"comimoragl" || f.column == u"ccalcuotgl" || f.name == kOnlineHeading) online.push_back(f);
        else main.push_back(f);
    }
    auto* inner = new QWidget(page);
    inner->setObjectName(QStringLiteral("shapage6datos"));
    form.add(new FieldPanel(inner, main, 1));
    layout->addWidget(inner);
    // The frame gets as object name the same constant that the visibility table uses, so a whole
    // frame can be shown or hidden together with its contents. Changing the name in one place
    // alone would leave an empty frame on the page.
    for (auto [name, list] : {std::pair{kPaymentDayFrame, &paymentDay}, std::pair{kOnlineFrame, &online}}) {
        auto* frame = new QFrame(page);
        frame->setObjectName(name);
        frame->setFrameShape(QFrame::StyledPanel);
        form.add(new FieldPanel(frame, *list, 1));
        layout->addWidget(frame);
    }
    // The stretch takes up the spare height, so the panels stay together at the top when some of
    // their controls are hidden.
    layout->addStretch(1);
}

void rules(LineRules& r) { page6Rules(r); }

// The credit parameters are queried here, once per set-up, and the answer is handed to the table
// as a plain fact, so no condition needs to query for it.
void opened(LineView& view, const LineRuleEnv& env) {
    showPage6(view, {view, env, paymentDayAsked(env.db)});
}

// The net-salary percentage is decided for each line shown.
void shown(LineView& view, const LineRuleEnv& env) {
    // The payment-day fact is passed as false to spare a query for each line, which holds as long
    // as the nporcsalar row does not look at it. The result is also set row by row and not
    // combined: were nporcsalar listed in a second row, the last one would decide here, while
    // showPage6 would show it if either held.
    for (const Page6Shown& row : page6Shown())
        if (row.controls.contains(QStringLiteral("nporcsalar")))
            view.setShown(QStringLiteral("nporcsalar"), row.when({view, env, false}));
}

}  // namespace

// The one list of the page's controls, in display order. A row such as {"cnvecescap",
// "nvecescapa"} yields two consecutive fields, while one with a null second yields one.
std::vector<Field> page6Fields() {
    const QHash<QString, Field> by = fieldsByColumn();
    std::vector<Field> out;
    out.push_back(heading(s("lblsobredisponible"), "Sobre disponible de Crédito."));
    addRows(out, by,
            {{"cdiscreglo", nullptr}, {"cdistiempo", nullptr}, {"cmuesdispo", nullptr}, {"cdispfiado", nullptr},
             {"cdoblegara", nullptr}, {"cdispondeb", nullptr}, {"cintependi", nullptr}, {"cutidispex", nullptr},
             {"cusagllidi", nullptr}, {"cantiasoci", nullptr}, {"cporcxanti", nullptr}, {"nporcsalar", nullptr},
             {"ctasavaria", nullptr}, {"cpercondis", nullptr}, {"nmontomini", nullptr}, {"nmontomaxi", nullptr},
             {"cmaxvarian", nullptr}, {"cmtoxantig", nullptr}, {"cfijoxanti", nullptr}, {"cmaximosgc", nullptr}});
    out.push_back(heading(s("lblsobrecapacidad"), "Sobre Capacidad de Pago y Cuotas."));
    addRows(out, by,
            {{"ccapacpago", nullptr}, {"ccappagfac", nullptr}, {"nporccapag", nullptr}, {"ncapacmini", nullptr},
             {"cpagsalbru", nullptr}, {"cnvecescap", "nvecescapa"}, {"cnvecescaf", "nvecescapf"}, {"ccapacfiad", nullptr},
             {"ncappagfia", nullptr}, {"nporcfiado", nullptr}, {"ntiempofia", nullptr}, {"cutiliccss", "nporceccss"},
             {"ncuotamini", nullptr}, {"ncuotamaxi", nullptr}});
    // The note follows ncuotamaxi and shares its row in the visibility table, so the box and its
    // note appear and disappear together.
    out.push_back(heading(kMaxInstalmentNote, "SOLO APLICA EN FACTURACIÓN: (Cuota Mensual)",
                          "Cuota máxima permitida a los créditos, si la cuota excede este monto, entonces se incrementa el "
                          "plazo. La cuota que se define se toma como mensual. SOLO APLICA A FACTURACIÓN."));
    addRows(out, by,
            {{"cmodicuota", nullptr}, {"creccuomay", nullptr}, {"crecuocero", nullptr}, {"cajustacuo", "ccoddeducc"},
             {"cmantecuot", nullptr}, {"cpermcuoce", nullptr}, {"cvalcancuo", "nvalcancuo"}});
    out.push_back(heading(s("lblotros"), "Otros parámetros."));
    addRows(out, by, {{"ccongeprod", nullptr}});
    // From here on the fields belong to the two frames: build takes them out of the main part by
    // column or name, so only their order within a frame matters.
    Field payDay = by.value(s("cfechaflex"));
    out.push_back(payDay);
    out.push_back(heading(kOnlineHeading, "Parámetros varevud ir evovu"));
    out.push_back(by.value(s("comimoragl")));
    out.push_back(by.value(s("ccalcuotgl")));
    return out;
}

// A control without a row is never touched by showPage6 and keeps the visibility it had. The table
// is built once and holds no view or environment: each condition gets them through the facts when
// it is called.
const std::vector<Page6Shown>& page6Shown() {
    // The returned condition keeps the bare pointer to the code, which is valid for the table's
    // whole life because string literals are passed.
    auto client = [](const char* code) { return [code](const Page6Facts& f) { return f.env.isClient(code); }; };
    static const std::vector<Page6Shown> t = {
        {{s("ccalcuotgl"), s("cporcxanti"), s("cfijoxanti")}, client("0094")},
        {{kOnlineHeading, kOnlineFrame},
         [](const Page6Facts& f) { return f.env.isClient("0094") || f.env.has(s("comimoragl")); }},
        {{s("comimoragl")}, [](const Page6Facts& f) { return f.env.has(s("comimoragl")); }},
        {{s("cutiliccss"), s("nporceccss"), s("cvalcancuo"), s("nvalcancuo")}, client("0008")},
        {{s("ccappagfac")}, client("0309")},
        {{s("cusagllidi")}, client("0035")},
        {{s("cantiasoci")}, client("0286")},
        {{s("cpercondis")}, [](const Page6Facts& f) { return f.env.isClient("0040") && f.env.has(s("cpercondis")); }},
        {{s("ccapacfiad")}, [](const Page6Facts& f) { return f.env.has(s("ccapacfiad")); }},
        {{s("nporcsalar")},
         [](const Page6Facts& f) { return f.env.isClient("0272") && f.view.text(s("ccodigolin")) == u"0000000016"; }},
        {{s("ncuotamaxi"), kMaxInstalmentNote, s("cmantecuot")}, [](const Page6Facts& f) { return !f.env.isClient("0246"); }},
        {{s("cfechaflex"), kPaymentDayFrame}, [](const Page6Facts& f) { return f.paymentDayAsked; }},
    };
    return t;
}

void showPage6(LineView& view, const Page6Facts& facts) {
    // The results are gathered first and applied afterwards, so a row that fails cannot hide a
    // control that an earlier row has shown.
    QHash<QString, bool> shown;
    for (const Page6Shown& row : page6Shown()) {
        const bool on = row.when(facts);
        // A control not met before counts as false, so the rows combine as an "or": false then
        // true gives true, and true then false stays true.
        for (const QString& c : row.controls) shown[c] = shown.value(c) || on;
    }
    // The hash has no fixed order, which does no harm because each control is set exactly once.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) view.setShown(it.key(), it.value());
}

// The same text goes to the amount box and to the control named lbtncuotamini. An empty result
// means the installation has no tips of its own.
QHash<QString, QString> page6Tips(const LineRuleEnv& env) {
    if (!env.isClient("0246")) return {};
    const QString transfer = s("Se utiliza para el traslado de créditos contra disponible.");
    return {{s("ncuotamini"), transfer}, {s("lbtncuotamini"), transfer}};
}

bool paymentDayAsked(Connection* c) {
    if (!c) return false;
    // The tests run from left to right, so the cell is read only after the query has succeeded and
    // returned a row. Only the first row counts, and blanks around the value are ignored: "S " is
    // a yes, "s" or an empty value is a no.
    Cursor r;
    return c->exec(QStringLiteral("SELECT cfechaflex FROM crparametr"), {}, &r) && !r.isEmpty()
           && r.value(0, 0).toString().trimmed() == u"S";
}

const LinePage& page6() {
    // The functions stand in the order of LinePage's members. The last two, mirror and clicked,
    // are not given and stay null, so a caller has to test them before calling.
    static const LinePage p{build, rules, opened, shown};
    return p;
}

}  // namespace line
