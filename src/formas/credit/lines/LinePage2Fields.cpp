// The controls of page 2 "Parámetros Varios", in the page's order: each column's control
// as the record's metadata makes it, with the page's captions, masks, tooltips and option
// captions; and what the thresholds show for their bases.
#include "LinePage2.h"

#include "clases/controls/txtdetalle.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace line::various {

namespace {

// One control as the page places it. A null caption keeps the record's; an empty one
// leaves the control without a caption of its own (the one before it introduces it).
struct Place {
    // Key matched against the columns that metadataFields(2) returns, so it must be spelled
    // exactly as there. A column the record does not have is passed over by fields() without a
    // message.
    const char* column;
    const char* caption = nullptr;
    // Null keeps the record's mask and length. A mask given here replaces both, because fields()
    // works the length out from it.
    const char* mask = nullptr;
    // Null keeps the record's tooltip. For the two thresholds mirror() sets the tooltip from the
    // basis, so none is given in their rows.
    const char* tip = nullptr;
    // Unlike the three pointers above, this one has no "keep the record's" state: fields() copies
    // it as it stands, so a row that leaves it out puts its control on a new row.
    bool sameRow = false;
};

// The sequence of the rows is the sequence of the controls on the page, so moving a row moves its
// control. Rows with an empty caption depend on the row before them: "cbasecance" reads as the
// basis of "naplicance" only while it follows it directly. Captions and tooltips are read as
// UTF-8, columns and masks as Latin-1, so accents belong in the first two only.
const std::vector<Place>& places() {
    static const std::vector<Place> p = {
        // Terms, limits and windows.
        {"nplamaxfin", nullptr, "999,999"},
        {"nplaminfin", nullptr, "999,999"},
        {"nretiroefe", nullptr, "999,999,999.99"},
        {"nnumcreaut", nullptr, "9999"},
        {"nnumsolaut", nullptr, "9999"},
        {"nvigensoli", nullptr, "9999"},
        {"nanucrrapi", nullptr, "9999"},
        {"nanucrnorm", nullptr, "9999"},
        {"nmesantigu", nullptr, "9999"},
        {"nmesesrein", nullptr, "9999"},
        {"ndiaperdon", nullptr, "999,999", "Los dias indicados el credito no se enviara en la proyeccion"},
        {"ndiasntins", nullptr, "99999"},
        // Numbering of requests and operations.
        {"cincresoli"},
        {"nconsecsol", "", "999999", nullptr, true},
        {"cusarparam"},
        {"nconsecope", nullptr, "999999"},
        {"cusanumsol", nullptr, nullptr, "El número de solicitud y número de operación de crédito es el mismo."},
        // Guarantors.
        {"nfiadorlin", nullptr, "9999"},
        {"nfiadormax", nullptr, "9999"},
        {"cvalfianza", nullptr, nullptr,
         "Valida en el registro de la solicitud, la cantidad máxima de operaciones de éste tipo de crédito que puede tener un "
         "fiador."},
        {"ncanfianza", nullptr, "9999"},
        {"cinclsolic"},
        {"ctipfianza", ""},
        {"cvalfiacru"},
        {"ncanfiacru", nullptr, "9999"},
        {"ccanatrfia", nullptr, nullptr, "Con este tipo de crédito se permite cancelar cuotas atrasadas que tengan los fiadores."},
        {"cnorefufia"},
        // Refinancing and cancellation thresholds.
        {"cpermirefu"},
        {"crefunpend"},
        {"cmultirefu", nullptr, nullptr, "Permite que una operación se pueda refundir más de una vez."},
        {"cdevolinte", nullptr, nullptr,
         "En la refundición de un crédito, se devuelve la porción de intereses respectivos por haberse realizado el cobro "
         "anticipado."},
        {"crefcrecnt", nullptr, nullptr, "Refundición de Líneas de Crédito con Contratos"},
        {"ccancreter"},
        {"naplicance", "", "999.99"},
        {"cbasecance", ""},
        {"naplcancre", "", "999.99"},
        {"cbascancre", ""},
        // Lists.
        {"ccodmoneda"},
        {"ccodiclasi", nullptr, nullptr, "Tipos de crédito en el que se clasifica ésta línea específica."},
        {"ccodactivi", nullptr, nullptr, "Clasificación para Resumen Ejecutivo"},
        {"ccodifuent", nullptr, nullptr, "Los recursos para colocar este tipo de crédito provienen de una fuente específica."},
        {"cgrupogara", nullptr, nullptr,
         "Agrupa el tipo de garantía en Resumen de cartera por linea para Resumen Ejecutivo(Origen del Sistema) "},
        // Grace instalments and invoices ("Sobre Cuotas de Gracia" before them).
        {"cvarfecini", nullptr, nullptr,
         "No genera planilla en transito ni pendiente durante el tiempo que duren las cuotas de gracia."},
        {"crestapega", nullptr, nullptr, "Las cuotas de gracia se sumarán al plazo original de crédito."},
        {"centregfac", nullptr, nullptr, "Utilizar la entrega de facturas"},
        {"ndiasenfac", nullptr, "999,999"},
        {"nporcenfac", nullptr, "999.99"},
        {"nplazenfac", nullptr, "999,999"},
        // Channels and links.
        {"cautoricaj"},
        {"cpasarvali", nullptr, nullptr,
         "Realiza las validaciones en el registro de la solicitud de crédito y permite continuar con el registro."},
        {"cligafactu", nullptr, nullptr,
         "Desde Facturación se permite seleccionar esta línea de crédito para registrar ventas a crédito."},
        {"cligpagweb", nullptr, nullptr, "Permite visualizar el crédito para el registro de solicitudes en Varevud ir Evovu"},
        {"cdesemauto", nullptr, nullptr,
         "Permite realizar la aprobación automática en Varevud ir Evovu y se valida si está marcado y firmó contrato en la "
         "aprobación en lote"},
        {"cligabenef"},
        {"ccodbenlig", ""},
        {"cbloquetra", nullptr, nullptr,
         "Indica si bloquea el proceso de traspaso de crédito contra disponible, en el caso que el saldo del crédito de esta "
         "línea sea mayor al monto del disponible."},
        // Installation-specific controls.
        {"nporaumcnt", nullptr, "999.99", "Porcentaje de Aumento al Monto de los Contratos"},
        {"ctasarevsi"},
        {"nperdiarev", "Días después de formalizado el crédito", "9999"},
        {"cusareinco", nullptr, nullptr, "Indica si la línea de crédito se usa para el cálculo de incobrables"},
        {"comitecalc", nullptr, nullptr, "Omite operaciones del cálculo de endeudamiento"},
        {"cverexcede", nullptr, nullptr, "Muestra las transacciones canceladas contra ahorro en el reporte de excedentes"},
        {"cdatinfoco", nullptr, nullptr, "Indica que en el reporte del Infocoop emite los datos actuales de la información"},
        {"casomocons", nullptr, nullptr,
         "Valida que los cargos periodicos sobre principal se cobren sobre el monto de construcción y no el aprobado"},
        {"cvergeslin", nullptr, nullptr, "Indica que línea de crédito se visualizará en Varevud ir Evovu"},
        {"coperamaes"},
        // The early-payment penalty.
        {"caplicast2", nullptr, nullptr, "Indica que la línea aplica castigo por pago anticipado."},
        {"nporcasti2", "", "999.99", "Porcentaje de castigo por pago anticipado", true},
        {"nplazocas2", nullptr, "999", "Plazo dentro del cual se aplica el castigo por pago anticipado"},
        {"ccuentapor"},
        {"ccabonextr"},
        {"cccobrotot"},
        {"capliliqui", nullptr, nullptr, "Permite que aplicar cargo por anticipado a las liqudaciones internar"},
        {"dfechcargo", nullptr, nullptr, "Se van a aplicar los cargos a partir de la fecha digitada"},
        // The early-payment commission.
        {"ccocoporad", nullptr, nullptr, "Permite realizar cobro de porcentaje por pago anticipado."},
        {"nporccobro", nullptr, "999.99", "Porcentaje de cobro por pago anticipado"},
        {"cctaconcob", nullptr, nullptr, "Cuenta contable para cobro por pago anticipado"},
        // Kept with the row but never shown.
        {"caplicasti", ""},
        {"nporcastig", ""},
        {"nplazocast", ""},
        {"comitdeven", ""},
    };
    return p;
}

// A caption standing on a row of its own. It has no column, so it holds no value of the record;
// its name is what a later look-up needs, as when mirror() finds "lbtnaplicance" to change its
// words.
Field heading(const char* name, const char* text) {
    Field f;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(text);
    f.kind = FieldKind::Caption;
    return f;
}

// A text after the control before it, on its row (its words are set once built).
Field trailing(const TrailingText& t) {
    // Only the place and the room for the text are settled here. build() later finds the label by
    // this same name and writes the words into it.
    Field f;
    f.name = QString::fromLatin1(t.name);
    f.kind = FieldKind::Label;
    f.sameRow = true;
    // The length counts characters after decoding, not the bytes of the literal, so an accented
    // letter counts once: "meses." gives 6.
    f.length = int(QString::fromUtf8(t.text).size());
    return f;
}

}  // namespace

// Each entry is used twice: fields() puts the label after its control, and build() looks it up by
// name to give it its words. Both read this one table, so a new text needs a row here and nothing
// else.
const std::vector<TrailingText>& trailingTexts() {
    static const std::vector<TrailingText> t = {
        {"nplazocas2", "lbtmesescas2", "meses."},
    };
    return t;
}

// Joins two sources: the record's metadata says which columns exist and how each control is made,
// and places() says where they stand and what they override. The result is in page order, with the
// headings and trailing texts put in between, followed by the columns that have no place.
std::vector<Field> fields() {
    QHash<QString, Field> made;
    // A QHash gives its entries back in no dependable order, so the metadata's own sequence is
    // kept here for the columns appended at the end.
    std::vector<QString> order;
    for (Field& f : metadataFields(2)) {
        // The name is copied before the field is given up by the move below.
        order.push_back(f.column);
        made.insert(f.column, std::move(f));
    }
    std::vector<Field> out;
    QSet<QString> placed;
    for (const Place& p : places()) {
        const QString column = QString::fromLatin1(p.column);
        auto it = made.find(column);
        placed.insert(column);
        // Leaving here also skips what would accompany the control. Without "nplazocas2" in the
        // record no "meses." label is made, and without "cvarfecini" there is no grace heading, so
        // neither stands on the page alone.
        if (it == made.end()) continue;
        // A copy, so that the entry in the hash keeps the record's own caption. The threshold
        // headings below still need it after the empty caption of the place has blanked this one.
        Field f = *it;
        if (p.caption) f.caption = QString::fromUtf8(p.caption);
        if (p.mask) {
            f.mask = QString::fromLatin1(p.mask);
            // One more than the mask's characters: "999.99" has 6 and gives 7, "999,999,999.99"
            // has 14 and gives 15.
            f.length = int(f.mask.size()) + 1;
        }
        if (p.tip) f.tip = QString::fromUtf8(p.tip);
        f.sameRow = p.sameRow;
        // The option captions are set in code for these columns, whatever the metadata brought.
        // The two bases differ only in the capital of their last option.
        if (column == u"cbasecance" || column == u"cbascancre") {
            f.options = {QStringLiteral("Con base al plazo"), QStringLiteral("Con base al saldo"),
                         column == u"cbasecance" ? QStringLiteral("Plazo Fijo") : QStringLiteral("Plazo fijo")};
            // daysBasis() counts "F" among the codes for days, as it is neither "P" nor "S", so
            // with this code the threshold is read as a number of days.
            f.otherwise = QStringLiteral("F");
        } else if (column == u"ctipfianza") {
            f.options = {QStringLiteral("Por créditos"), QStringLiteral("Por personas fiadas")};
            f.otherwise = QStringLiteral("P");
        }
        if (column == u"cvarfecini") out.push_back(heading("lbtcuotasgracia", "Sobre Cuotas de Gracia"));
        // A threshold's caption, long and following its basis, stands on the row above it.
        if (column == u"naplicance" || column == u"naplcancre") {
            // Held in a variable because heading() takes a bare pointer, which must stay valid
            // during the call; heading() then makes its own string from it. For "naplicance" the
            // name is "lbtnaplicance", the one mirror() looks for.
            const QByteArray name = (QStringLiteral("lbt") + column).toLatin1();
            // Starts with the record's caption, read from the hash since the field's own is now
            // empty. mirror() replaces it with the caption for the basis.
            out.push_back(heading(name.constData(), made.value(column).caption.toUtf8().constData()));
        }
        out.push_back(f);
        for (const TrailingText& t : trailingTexts())
            if (column == QLatin1String(t.after)) out.push_back(trailing(t));
    }
    // A column of the page that has no place above still gets its control.
    for (const QString& column : order)
            if (!placed.contains(column)) out.push_back(made.value(column));
    return out;
}

// Carries the state of the view to the widgets and never the other way, so it can be run again
// after any change. A widget that was not built is skipped. Names are derived from one another:
// "cmdccuentapor" without its first three characters gives the box "txtccuentapor", and the button
// is then searched for among the children of that box's parent.
void mirror(const LineView& view, FieldForm& form) {
    // The search buttons follow their own lock, which the account box's lock does not
    // decide (the commission's search opens while its account box stays closed).
    for (const QString& search : {kPenaltySearch, kCommissionSearch})
        if (const LineField* f = view.field(search))
            if (QWidget* box = form.widget(QStringLiteral("txt") + search.mid(3)))
                if (auto* button = box->parentWidget()->findChild<QPushButton*>(search)) button->setEnabled(!f->locked);
    // An account box left empty (or holding only its mask's dashes) shows no description.
    for (const char* column : {"ccuentapor", "cctaconcob"}) {
        const QString account = view.text(QString::fromLatin1(column));
        // The same test for "no account" as in the page's account look-ups, and the two have to
        // agree: "" and a text starting with "-" clear the description, while "1-01" keeps it.
        if (!account.isEmpty() && !account.startsWith(u'-')) continue;
        if (QWidget* box = form.widget(QStringLiteral("txt") + QString::fromLatin1(column)))
            if (auto* description = box->parentWidget()->findChild<QLineEdit*>(QStringLiteral("txtdes") + QString::fromLatin1(column)))
                description->clear();
    }
    for (Threshold which : {Threshold::Refinancing, Threshold::NewCredits}) {
        const QString control = QStringLiteral("txt") + thresholdColumn(which);
        // Worked out afresh from the basis rather than read from the caption kept in the view.
        // Both come from thresholdLook(), so the label and the kept caption agree for the same
        // basis.
        const ThresholdLook look = thresholdLook(which, view.text(basisColumn(which)));
        if (auto* label = form.get<QLabel>(QStringLiteral("lbt") + thresholdColumn(which))) label->setText(look.caption);
        if (auto* box = form.get<txtdetalle>(control)) {
            // A mask already in place is left alone: going from "P" to "S" keeps "999.99", and
            // going from "P" to "F" brings "99999".
            if (box->entryMask() != look.mask) box->setEntryMask(look.mask);
            box->setToolTip(look.tip);
        }
    }
}

}  // namespace line::various
