/*
 * Maintains the interest rate ranges of a credit line (crtipotasa) on the shared range screen. The
 * columns read with the line list steer it: ctasarefer sets the captions, ctasasegpr and
 * ctasavaria decide what the double-use list offers, and ctasarevis opens the spread check. At
 * load the client number decides which fund and escalated rate fields are shown. Choosing a line
 * fills the list, met_actuobjssql then shows a row in it, and New and Modify open the boxes
 * through openCommon. The established rate is a sum worked out on screen.
 */
#include "crfptiptas.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/credit/LineRangeSchema.h"
#include "services/Runners.h"

namespace {

QString s(const char* n) { return QString::fromLatin1(n); }

const QString kConsecutive = QStringLiteral("txtccoditaint");
const QString kKind = QStringLiteral("lblctasarefer");
const QString kRangeCaption = QStringLiteral("lblrango");
const QString kDoubleUse = QStringLiteral("cmbdobleuso");
const QString kDoubleUseRate = QStringLiteral("txtntasainter");
const QString kAccount = QStringLiteral("txtccuentacon");
const QString kAccountDescription = QStringLiteral("txtdesccuentacon");
const QString kProducts = QStringLiteral("CurProductos");
const QString kNoChoice = QStringLiteral("NO APLICA");
// Emptied together by clearRow and by New. The fund points are not here because New clears them
// only in fund mode.
const char* const kRateBoxes[] = {"txtntasarefer", "txtntasamargi", "txttasaestab", "txtnrangoinic", "txtnrangofina"};

LineRangeScreen::Settings rateSettings() {
    LineRangeScreen::Settings st;
    // Same order as in the other range screens: table, consecutive column, lower bound, upper
    // bound.
    st.table = {s("crtipotasa"), s("ccoditaint"), s("nrangoinic"), s("nrangofina")};
    // ccodigoli1 and ccoddeducc belong to no field of the form, yet they must be read:
    // met_actuobjssql takes the choice of the double-use list from one or the other.
    st.columns = {s("ccodigolin"), s("ccoditaint"), s("nrangoinic"), s("nrangofina"), s("ntasarefer"),
                  s("ntasamargi"), s("ccodigoli1"), s("ntasainter"), s("caplspread"), s("ccoddeducc"),
                  s("ntasafonli"), s("ccuentacon"), s("ctasaescac")};
    st.description = QStringLiteral("Tasa de Interés por Línea");
    st.gender = s("F");
    st.linesCursor = s("CurLineas");
    // After description and code come the columns that lineValue and lineFlag are asked for in
    // this screen. Dropping one would leave the captions, the list or the opening of boxes without
    // its source.
    st.lineColumns = {s("cdetalleli"), s("ccodigolin"), s("ctasarefer"), s("ctasarevis"), s("ctasavaria"), s("ctasasegpr")};
    st.listCaption = QStringLiteral("Descripción ");
    st.texts = crfptiptas::rangeTexts();
    st.search.prp_nombtabla = s("crtipotasa INNER JOIN crcodlinea ON crcodlinea.ccodigolin = crtipotasa.ccodigolin");
    st.search.prp_tiposbusq = s("crtipotasa.ccodigolin,crtipotasa.ccoditaint,crcodlinea.cdetalleli,crtipotasa.nrangoinic,"
                                "crtipotasa.nrangofina");
    // Headings and widths follow the five search columns by position.
    st.search.prp_encabezados = QStringLiteral("Código Línea,Código Tasa,Línea de Crédito,Rango Inicial,Rango Final");
    st.search.prp_anchos = s("75,75,200,72,72");
    st.search.prp_campollave = s("ccoditaint");
    st.search.prp_titbusqueda = QStringLiteral("Búsqueda tipos tasas de interés");
    st.printCursor = s("CurTipTas");
    st.printSql = s("SELECT t.ccodigolin, t.ccoditaint, t.ctadefault, t.nrangoinic, t.nrangofina, t.ntasarefer,"
                    " t.ntasamargi, l.cdetalleli FROM crtipotasa t INNER JOIN crcodlinea l ON l.ccodigolin = t.ccodigolin"
                    " ORDER BY t.ccodigolin, t.ccoditaint");
    st.layout = s("crretiptas");
    st.printRefusal = QStringLiteral("Alguno de los Datos para generar el reporte son incorrectos. Favor verificar");
    st.searchKeepsState = true;
    return st;
}

std::vector<Field> rateFields() {
    // Has no column: showKind writes its text from the ctasarefer of the line.
    Field kind{kKind, QStringLiteral("Referencia por la cual se define tipo tasa de interés a usar"), FieldKind::Label, 12};
    Field account{kAccount, QStringLiteral("Cuenta contable:"), FieldKind::Account, 35, {}, s("ccuentacon")};
    account.extra = s("desc");
    account.tip = QStringLiteral("Cuenta contable del fondo solidario");
    Field escalated = LineRangeScreen::amountField("txtctasaescac", QStringLiteral("Tasa escalonada:"), "999.99", "ctasaescac");
    escalated.tip = QStringLiteral("Porcentaje que tendrá la tasa escalonada para la línea de crédito");
    // The established rate has an empty column name because showEstablished computes it. Its mask
    // is wider than the others since three parts of up to 999.99 can add up to 2,999.97.
    return {
        kind,
        {kConsecutive, QStringLiteral("Consecutivo de Tasa"), FieldKind::Text, 4, {}, s("ccoditaint")},
        {s("lblsobretasa"), QStringLiteral("Sobre la Tasa"), FieldKind::Caption},
        LineRangeScreen::amountField("txtntasarefer", QStringLiteral("Tasa referencia anual"), "999.99", "ntasarefer"),
        LineRangeScreen::amountField("txtntasamargi", QStringLiteral("Spread"), "999.99", "ntasamargi"),
        LineRangeScreen::amountField("txtntasafonli", QStringLiteral("Puntos adicionales del fondo"), "999.99", "ntasafonli"),
        LineRangeScreen::amountField("txttasaestab", QStringLiteral("Tasa establecida"), "9,999.99", ""),
        {s("chkcaplspread"), QStringLiteral("Sumar solo los puntos del spread en cambio o revisión de tasas "),
         FieldKind::Check, 0, {}, s("caplspread")},
        account,
        escalated,
    };
}

std::vector<Field> rangeFields() {
    // The second caption starts empty; showKind fills it with amounts or days. Both kinds share
    // the same two boxes and the same wide mask.
    return {
        {s("lblsobrerango"), QStringLiteral("Sobre el Rango"), FieldKind::Caption},
        {kRangeCaption, QString(), FieldKind::Caption},
        LineRangeScreen::amountField("txtnrangoinic", QStringLiteral("Rango Inicial"), "999,999,999,999.99", "nrangoinic"),
        LineRangeScreen::amountField("txtnrangofina", QStringLiteral("Rango Final"), "999,999,999,999.99", "nrangofina"),
    };
}

std::vector<Field> doubleUseFields() {
    // The list names no column, because its value belongs to ccoddeducc or to ccodigoli1 depending
    // on the line; the code that shows a row has to choose.
    return {
        {kDoubleUse, QStringLiteral("Línea que debe tener disponible"), FieldKind::Combo, 40},
        LineRangeScreen::amountField("txtntasainter", QStringLiteral("Tasa de interés cuando no hay disponible"), "999.99", "ntasainter"),
    };
}

}  // namespace

const credit::ranges::RangeTexts& crfptiptas::rangeTexts() {
    static const credit::ranges::RangeTexts t = {
        QStringLiteral("El valor del rango inicial se contempla en la Tasa "),
        QStringLiteral("El valor del rango final se contempla en la Tasa "),
        QStringLiteral("El valor del rango que se contempla en la Tasa "),
        QStringLiteral(" se encuentra entre los rangos"),
        QStringLiteral("El rango digitado se traslapa con el rango de la Tasa "),
        false,
    };
    return t;
}

crfptiptas::crfptiptas(QWidget* parent, const Installation& in) : LineRangeScreen(rateSettings(), parent), m_in(in) {
    setObjectName(QStringLiteral("crfptiptas"));
    setWindowTitle(QStringLiteral("Tasa de Interés por Línea"));
    build({rateFields(), rangeFields(), doubleUseFields()});
    m_form.setColumns(&schema::credit::rateRangeColumns());
    findChild<txttexcarc*>(kAccountDescription)->setToolTip(QStringLiteral("Descripción de la cuenta contable"));
    // Widths of the description and the code, the two columns fillDoubleUse gives the list.
    doubleUseList()->setColumnWidths({260, 90});

    box("txtnrangoinic")->setValid([this] { return leaveInitial(); });
    box("txtnrangofina")->setValid([this] { return leaveFinal(); });
    // A negative reference rate is refused before the sum is renewed, so the established rate
    // keeps its last value until the box is corrected.
    box("txtntasarefer")->setValid([this] {
        if (!leaveNotNegative("txtntasarefer")) return false;
        showEstablished();
        return true;
    });
    // No sign check on leaving: a negative spread lowers the established rate, as 12.00 with -2.00
    // gives 10.00.
    box("txtntasamargi")->setValid([this] {
        showEstablished();
        return true;
    });
    box("txtntasafonli")->setValid([this] {
        showEstablished();
        return true;
    });
    box("txttasaestab")->setValid([this] { return leaveNotNegative("txttasaestab"); });
    box("txtctasaescac")->setValid([this] { return leaveNotNegative("txtctasaescac"); });
    // A negative rate beside the double-use list becomes 0, without a message.
    box("txtntasainter")->setValid([this] {
        if (box("txtntasainter")->value().isNegative()) box("txtntasainter")->clear();
        return true;
    });
    // The box can always be left: an account that is not found is emptied by showAccount instead
    // of being refused.
    m_form.get<txtcuecont>(kAccount)->setValid([this] {
        showAccount();
        return true;
    });
    // An account picked with the button is described at once, without waiting for the account box
    // to be left.
    connect(findChild<botonbuscacuenta*>(QStringLiteral("cmdccuentacon")), &botonbuscacuenta::accountChosen, this,
            [this] { showAccount(); });
    // Covers the user's own choices. New and Modify call doubleUseChosen themselves once they have
    // set whether the list is open.
    connect(doubleUseList(), &cmbingrsql::userChanged, this, [this] { doubleUseChosen(); });
}

txtdetalle* crfptiptas::box(const char* name) const { return m_form.get<txtdetalle>(s(name)); }
checkboxqx* crfptiptas::spreadFlag() const { return m_form.get<checkboxqx>(QStringLiteral("chkcaplspread")); }
cmbingrsql* crfptiptas::doubleUseList() const { return m_form.get<cmbingrsql>(kDoubleUse); }
QString crfptiptas::caption() const { return windowTitle(); }

// Returns false so that a check can hand the refusal straight back; the focus moves only when a
// widget is given.
bool crfptiptas::refuse(const QString& text, QWidget* focus) {
    Dialogs::current().message(text, QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
    if (focus) setFocusTo(focus);
    return false;
}

// ---------------------------------------------------------------------------- opening

bool crfptiptas::linesUnreadable() {
    Dialogs::current().message(QStringLiteral("No fue posible cargar las líneas de crédito."), caption(),
                               Dialogs::Icon::Stop);
    return false;
}

bool crfptiptas::load() {
    if (!LineRangeScreen::load()) return false;
    // Decided once per load; the sum, the clearing and the opening of the fund fields all follow
    // this flag.
    m_fund = m_in.isClient({"0233"});
    // Starts as false, so an unread or empty crparametr leaves the fund marked as not usable. The
    // screen still opens in that case, after the message.
    m_fundUsable = false;
    if (m_fund) {
        Cursor& fund = session().cursor(QStringLiteral("CurFonLi"));
        if (sqlejec(nullptr, QStringLiteral("SELECT cusafonlin, dfecinifon FROM crparametr"), {}, &fund) == 1)
            m_fundUsable = !fund.isEmpty() && fund.value(0, QStringLiteral("cusafonlin")).toString().trimmed() == u"S";
        else
            Dialogs::current().message(
                QStringLiteral("No fue posible cargar los parámetros generales de créditos del fondo solidario."), caption(),
                Dialogs::Icon::Stop);
    }
    // The fund fields are hidden for other clients, and the sum and openCommon leave them out
    // through the same flag.
    for (const char* name : {"txtntasafonli", "txtccuentacon"}) m_form.setShown(s(name), m_fund);
    m_form.setShown(QStringLiteral("txtctasaescac"), m_in.isClient({"0035"}));
    // Starting captions, until fillDoubleUse sets those that suit the chosen line.
    setDoubleUseCaptions(false);
    return true;
}

// ---------------------------------------------------------------------------- the line

void crfptiptas::showKind(bool shown) {
    // With no row the kind becomes empty and both captions go blank. "P" gives PRINCIPAL and a
    // range in amounts, "T" gives TIEMPO and a range in days; another value leaves both blank.
    const QString kind = shown ? lineValue(QStringLiteral("ctasarefer")).toString().trimmed() : QString();
    m_form.get<lbtetiquet>(kKind)->setText(kind == u"P" ? QStringLiteral("PRINCIPAL")
                                                        : (kind == u"T" ? QStringLiteral("TIEMPO") : QString()));
    m_form.get<lbtetiquet>(kRangeCaption)
        ->setText(kind == u"P" ? QStringLiteral("Rango en Montos") : (kind == u"T" ? QStringLiteral("Rango en días") : QString()));
}

// One list and one rate box serve two uses, a product or another line, so both captions must
// change together.
void crfptiptas::setDoubleUseCaptions(bool product) {
    m_form.label(kDoubleUse)->setText(product ? QStringLiteral("Producto para el cambio de tasa")
                                              : QStringLiteral("Línea que debe tener disponible"));
    m_form.label(kDoubleUseRate)->setText(product ? QStringLiteral("Tasa de Interés según producto")
                                                  : QStringLiteral("Tasa de interés cuando no hay disponible"));
}

void crfptiptas::fillDoubleUse() {
    const QString description = QStringLiteral("cdescripci"), code = QStringLiteral("ccodigo");
    Cursor items({description, code});
    // The product flag is tested first: a line that also has ctasavaria gets products, not lines.
    // met_actuobjssql keeps the same precedence when it picks the column to show.
    const bool product = lineFlag(QStringLiteral("ctasasegpr"));
    setDoubleUseCaptions(product);
    bool read = true;
    if (product) {
        Cursor& products = session().cursor(kProducts);
        read = sqlejec(nullptr, QStringLiteral("SELECT cdesdeducc, ccoddeducc FROM decdeducci ORDER BY cdesdeducc"), {},
                       &products)
               == 1;
        if (!read) {
            Dialogs::current().message(QStringLiteral("No fue posible cargar los productos."), caption(), Dialogs::Icon::Stop);
        } else {
            // The empty code marks "no choice": doubleUseChosen sees it and closes the rate. A
            // failed reading adds not even this row.
            items.append({kNoChoice, QString()});
            for (int r = 0; r < products.rowCount(); ++r)
                items.append({products.value(r, 0).toString().trimmed(), products.value(r, 1).toString().trimmed()});
        }
    } else {
        // Stays the only row when the line has neither flag.
        items.append({kNoChoice, QString()});
        if (lineFlag(QStringLiteral("ctasavaria"))) {
            // Every other line, by description.
            const Cursor& lines = lineList()->rowSource();
            // Taken from the line list already in memory, so no further query is needed and the
            // order is the one of that list.
            for (int r = 0; r < lines.rowCount(); ++r) {
                const QString other = lines.value(r, QStringLiteral("ccodigolin")).toString().trimmed();
                // A line cannot be its own alternative. The code is trimmed before the comparison,
                // so padding does not let the line slip in.
                if (other != line())
                    items.append({lines.value(r, QStringLiteral("cdetalleli")).toString().trimmed(), other});
            }
        }
    }
    doubleUseList()->setRowSource(items, {description, code}, code);
    // After a failed reading the list is empty and there is no first row to select.
    if (read) doubleUseList()->setCurrentIndex(0);
}

void crfptiptas::prepareLine() {
    // The kind belongs to the line, so it is shown before any of its ranges. The list has to be
    // filled before met_actuobjssql sets a value in it, since that value is one of these codes.
    showKind(true);
    fillDoubleUse();
}

void crfptiptas::lineShown() {
    // Lines whose rate goes by product take no new ranges here. met_actuobjssql switches the
    // button off as well, each time it shows a row.
    if (lineFlag(QStringLiteral("ctasasegpr"))) grp()->setButtonEnabled(MaintenanceGroup::New, false);
}

void crfptiptas::lineUnknown() {
    // Nothing selected at all, unlike index 0, which would show "NO APLICA" as if a line were
    // chosen.
    doubleUseList()->setCurrentIndex(-1);
    box("txtntasainter")->clear();
}

// ---------------------------------------------------------------------------- showing

void crfptiptas::showEstablished() {
    // Example: reference 12.00, spread 3.50 and fund points 1.00 give 16.50 in fund mode and 15.50
    // otherwise. Runs after a row is read and on leaving any of the three boxes.
    Decimal rate = box("txtntasarefer")->value() + box("txtntasamargi")->value();
    if (m_fund) rate = rate + box("txtntasafonli")->value();
    box("txttasaestab")->setValue(rate);
}

void crfptiptas::showAccount() {
    auto* account = m_form.get<txtcuecont>(kAccount);
    const QString code = account->value().trimmed();
    QString description;
    Cursor r;
    // An empty code skips the query and just clears the description.
    if (!code.isEmpty()
        && sqlejec(nullptr, QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {code}, &r) == 1
        && !r.isEmpty())
        description = r.value(0, 0).toString().trimmed();
    else if (!code.isEmpty())
        account->setValue(QString());   // not in the chart
    // Set on every path, so the description of a previous account cannot remain beside an emptied
    // or different code.
    findChild<txttexcarc*>(kAccountDescription)->setValue(description);
}

void crfptiptas::clearRow() {
    m_form.get<txttexcarc>(kConsecutive)->setValue(QString());
    for (const char* name : kRateBoxes) box(name)->clear();
    box("txtntasafonli")->clear();
    spreadFlag()->setChecked(false);
    m_form.get<txtcuecont>(kAccount)->setValue(QString());
    findChild<txttexcarc*>(kAccountDescription)->setValue(QString());
}

void crfptiptas::met_actuobjssql() {
    const Cursor& row = grp()->row();
    const bool shown = showsLineRow();
    // The form is read first: the sum and the account description have no column in the row and
    // are derived from the boxes just filled.
    if (shown) {
        m_form.read(row);
        showEstablished();
        showAccount();
    } else {
        clearRow();
        // clearRow leaves these two alone, so they are emptied here.
        box("txtntasainter")->clear();
        box("txtctasaescac")->clear();
    }
    showKind(shown);
    if (lineFlag(QStringLiteral("ctasasegpr"))) {
        // With no row the empty code is set, which is the code of the "NO APLICA" row.
        doubleUseList()->setValue(shown ? row.value(QStringLiteral("ccoddeducc")) : Value(QString()));
        grp()->setButtonEnabled(MaintenanceGroup::New, false);
    } else if (lineFlag(QStringLiteral("ctasavaria"))) {
        doubleUseList()->setValue(shown ? row.value(QStringLiteral("ccodigoli1")) : Value(QString()));
    } else {
        // Neither use applies to this line, so the list shows no selection.
        doubleUseList()->setCurrentIndex(-1);
    }
}

// ---------------------------------------------------------------------------- editing

void crfptiptas::doubleUseChosen() {
    // A closed list counts as no choice, whatever it shows. The callers must therefore open or
    // close the list before calling this; the other way round the rate would be cleared and left
    // closed.
    const bool chosen = doubleUseList()->isEnabled() && !doubleUseList()->value().toString().trimmed().isEmpty();
    if (!chosen) box("txtntasainter")->clear();
    m_form.setFieldEnabled(kDoubleUseRate, chosen);
}

void crfptiptas::openEscalated() {
    // For other clients the field is hidden and the query is spared.
    if (!m_in.isClient({"0035"})) return;
    Cursor r;
    // Read from the table because cutasaesca is not among the columns of the line list. Without a
    // row holding "S" the box stays closed.
    const bool on = sqlejec(nullptr, QStringLiteral("SELECT cutasaesca FROM crcodlinea WHERE ccodigolin = ?"), {line()}, &r) == 1
                    && !r.isEmpty() && r.value(0, 0).toString().trimmed() == u"S";
    m_form.setFieldEnabled(QStringLiteral("txtctasaescac"), on);
}

// What New and Modify open alike: the line locked, the rates and bounds open, the fund
// fields in fund mode while the fund is in use.
void crfptiptas::openCommon(bool editing) {
    setLineOpen(!editing);
    for (const char* name : {"txtntasarefer", "txtntasamargi", "txtnrangoinic", "txtnrangofina"})
        m_form.setFieldEnabled(s(name), editing);
    // Two conditions apply: the client must have the fund, and fundOpen must allow it at this
    // moment.
    if (m_fund)
        for (const char* name : {"txtntasafonli", "txtccuentacon"}) m_form.setFieldEnabled(s(name), editing && fundOpen());
    // The check can be changed only on lines whose ctasarevis flag is set.
    m_form.setFieldEnabled(QStringLiteral("chkcaplspread"), editing && lineFlag(QStringLiteral("ctasarevis")));
}

void crfptiptas::met_desactvobjs() {
    m_form.setAllEnabled(false);
    setLineOpen(true);
    // Of the methods here only Modify sets this flag; New and the end of an edit reset it, so it
    // tells a change of a stored row from a new one.
    m_changing = false;
}

void crfptiptas::met_actuobjsinc() {
    m_changing = false;
    m_form.get<txttexcarc>(kConsecutive)->setValue(proposeConsecutive());
    for (const char* name : kRateBoxes) box(name)->clear();
    spreadFlag()->setChecked(false);
    // Outside fund mode these fields are hidden, so they are not touched.
    if (m_fund) {
        box("txtntasafonli")->clear();
        m_form.get<txtcuecont>(kAccount)->setValue(QString());
        findChild<txttexcarc*>(kAccountDescription)->setValue(QString());
    }
    openCommon(true);
    const bool variable = lineFlag(QStringLiteral("ctasavaria"));
    // Only the variable case is opened: product lines have the New button switched off. This must
    // come before doubleUseChosen, which looks at whether the list is open.
    m_form.setFieldEnabled(kDoubleUse, variable);
    doubleUseChosen();
    openEscalated();
    setFocusTo(box("txtntasarefer"));
}

void crfptiptas::met_actuobjsmod() {
    openCommon(true);
    // openCommon has just closed the check for such a line, so a stored tick is removed here; the
    // user could not do it.
    if (!lineFlag(QStringLiteral("ctasarevis"))) spreadFlag()->setChecked(false);
    const bool product = lineFlag(QStringLiteral("ctasasegpr"));
    // Unlike New, a change is also possible on product lines, so either flag opens the list and
    // the captions follow the product flag.
    if (product || lineFlag(QStringLiteral("ctasavaria"))) {
        setDoubleUseCaptions(product);
        m_form.setFieldEnabled(kDoubleUse, true);
    }
    // Opens the rate if the row already has a product or line; with "NO APLICA" the rate is
    // emptied and stays closed.
    doubleUseChosen();
    m_changing = true;
    openEscalated();
    setFocusTo(box("txtntasarefer"));
}

// ---------------------------------------------------------------------------- leaving boxes

bool crfptiptas::leaveInitial() {
    // So 0 passes for that client and is refused for the others, where 0.01 is the lowest value
    // that passes; -1 is refused for both.
    const Decimal a = box("txtnrangoinic")->value();
    // Client 0462 lets a range start at 0.
    if (m_in.isClient({"0462"}) ? !a.isNegative() : a > Decimal()) return true;
    return refuse(QStringLiteral("Valor no puede ser menor a cero"));
}

bool crfptiptas::leaveFinal() {
    // Equal bounds are accepted: 500 to 500 passes, 500 to 499.99 does not.
    if (box("txtnrangofina")->value() >= box("txtnrangoinic")->value()) return true;
    return refuse(QStringLiteral("Valor no puede ser menor al rango inicial"));
}

bool crfptiptas::leaveNotNegative(const char* name) {
    // Shared by the reference, established and escalated rates; zero is accepted.
    if (!box(name)->value().isNegative()) return true;
    return refuse(QStringLiteral("Valor no puede ser menor a cero"));
}

std::pair<Decimal, Decimal> crfptiptas::typedRange() const {
    // Lower bound first. Amounts or days come from the same two boxes, so the pair carries no
    // unit.
    return {box("txtnrangoinic")->value(), box("txtnrangofina")->value()};
}

// Trimmed, so that padding around the code does not count as part of it.
QString crfptiptas::consecutiveShown() const { return m_form.get<txttexcarc>(kConsecutive)->value().trimmed(); }
