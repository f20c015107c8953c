/*
 * Turns one product row into everything the product screen shows: values, visibility, locks,
 * captions, masks and descriptions. start() settles the decimals switch, which read() later
 * combines with the row, so it has to run first or amounts stay without decimals. read() fills the
 * controls by each column's read rule and then runs fixed steps on top, some of which overwrite a
 * control or depend on a tick set earlier. Look-ups that fail inside read() leave blanks or zeros
 * and do not interrupt the reading.
 */
#include "ProductReader.h"

#include "schema/ServerCatalog.h"
#include "services/Probes.h"

namespace sp = schema::product;

namespace {

const QString kYes = QStringLiteral("S");

// The number a code or priority begins with ("0007" -> 7, "12" -> 12, "" -> 0).
qint64 leadingNumber(const QString& text) {
    // Only digits at the front count once the text is trimmed: "12A" gives 12, while "A12" and
    // "-5" give 0.
    qint64 n = 0;
    for (QChar ch : text.trimmed()) {
        if (ch < u'0' || ch > u'9') break;
        n = n * 10 + (ch.unicode() - u'0');
    }
    return n;
}

// The blank value of a control: 0 for a check or an option group, an empty Value for a date part,
// otherwise the neutral value of the column's definition. read() uses it when there is no row, and
// newProduct() when a column gives no starting value of its own.
Value cleared(const sp::ProductColumn& c) {
    if (c.isCheck() || c.isOption()) return Value(0);
    if (c.read == sp::ReadRule::DatePart) return Value();
    return schema::neutralValue(c.def);
}

// The control's value of a stored value, by the column's read rule.
Value controlValue(const sp::ProductColumn& c, const Value& stored) {
    const QString s = stored.toString().trimmed();
    if (c.isOption()) {
        // Buttons are numbered from 1 while the list counts from 0: with the options "A" and "B",
        // a stored "B" gives button 2. A text outside the list gives the column's otherButton.
        const int i = c.options.indexOf(s);
        return Value(i >= 0 ? i + 1 : c.otherButton);
    }
    if (c.isCheck()) {
        // The rules differ on a blank text: TickedUnlessN ticks it, the default rule does not
        // because it wants exactly "S". Cleared and Ticked ignore what is stored.
        switch (c.read) {
        case sp::ReadRule::TickedUnlessN: return Value(s == QLatin1String("N") ? 0 : 1);
        case sp::ReadRule::Cleared: return Value(0);
        case sp::ReadRule::Ticked: return Value(1);
        default: return Value(s == kYes ? 1 : 0);
        }
    }
    switch (c.read) {
    case sp::ReadRule::CodeNumber: return Value(leadingNumber(s));
    case sp::ReadRule::Trimmed: return Value(s);
    case sp::ReadRule::DatePart: {
        const QDate d = stored.toDateTime().date();
        // A missing or unreadable date becomes an empty Value, not an invalid date inside one.
        return d.isValid() ? Value(d) : Value();
    }
    // The stored value is passed on untrimmed here, unlike in the rules above that use the trimmed
    // text.
    default: return schema::toColumn(c.def, stored);
    }
}

}  // namespace

void ProductReader::start() {
    // Reset first, so a second start() that fails does not keep a "S" from the previous one.
    m_cusdecimal = QStringLiteral("N");
    if (fnc_existefnc(sp::kDecimalsFunction) != kYes) return;
    Cursor answer;
    if (!ServerCatalog::instance().call(m_conn, sp::kDecimalsFunction, {}, &answer) || answer.isEmpty()) return;
    // An answer without a column named cusdecimal is read by position, from its first column.
    const Value v = answer.hasColumn(QStringLiteral("cusdecimal")) ? answer.value(0, QStringLiteral("cusdecimal"))
                                                                    : answer.value(0, 0);
    // The answer must be text and equal "S" exactly; a number or a logical value leaves "N".
    if (v.isText() && v.toString() == kYes) m_cusdecimal = kYes;
}

ProductGroupSettings ProductReader::settings() const {
    ProductGroupSettings s;
    s.propnombretabla = sp::kTable;
    // The columns come from the same list that read() walks, so what the group fetches and what
    // the mapping looks up have one source.
    s.propcampostabla = m_list.columns();
    s.prop_ordentabla = {sp::kTable + QStringLiteral(".") + sp::kKey};
    s.propdescritabla = QStringLiteral("Código de Deducción/Captación");
    return s;   // no navigation filter: every product
}

// An account that is blank, not in the chart or impossible to query gives an empty text in all
// three cases, so the caller cannot tell them apart. A blank code does not reach the database.
QString ProductReader::accountDescription(const QString& account) const {
    const QString code = account.trimmed();
    if (code.isEmpty()) return {};
    Cursor found;
    if (!m_conn.execTolerant(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {code}, &found)
        || found.isEmpty())
        return {};
    return found.value(0, 0).toString().trimmed();
}

// Columns whose starting value is not Given are left out of the result altogether, not set to a
// blank, so the screen can fill them from their own source.
ProductControls ProductReader::newProduct(const ProductColumnList& list) {
    ProductControls out;
    for (const sp::ProductColumn* c : list.listed()) {
        if (c->control.isEmpty() || c->newFrom != sp::NewFrom::Given) continue;
        // A null newValue means that the column declares no starting value, and the blank of its
        // kind is used.
        out.set(c->control, c->newValue.isNull() ? cleared(*c) : c->newValue);
    }
    // Client 0156 starts "Resumir movimientos en la consulta para usuarios" ticked.
    if (list.has(QStringLiteral("cremovcain"))) out.tick(QStringLiteral("chkcremovcain"), list.isClient({"0156"}));
    return out;
}

ProductView ProductReader::read(const Cursor& row) const {
    ProductView v;
    ProductControls& ctl = v.controls;
    const ProductSwitches& sw = m_list.switches();
    // Without a row only control values are filled, including those of columns with a step of
    // their own. The shown map stays empty, so isShown() answers true for every control, and no
    // mask, caption or lock is given.
    if (row.eof()) {
        for (const sp::ProductColumn* c : m_list.listed())
            if (!c->control.isEmpty()) ctl.set(c->control, cleared(*c));
        return v;
    }
    auto stored = [&](const char* column) { return row.value(QString::fromLatin1(column)); };
    auto text = [&](const char* column) { return stored(column).toString().trimmed(); };
    // Flags are compared after trimming, so a padded "S " counts as yes; blank or any other text
    // counts as no.
    auto isYes = [&](const char* column) { return text(column) == kYes; };
    // Guards the columns that are not part of every installation's list.
    auto listed = [&](const char* column) { return m_list.has(QString::fromLatin1(column)); };

    // Steps 1 to 3: every listed column into its control by its read rule; the steps of
    // their own follow.
    for (const sp::ProductColumn* c : m_list.listed()) {
        if (c->control.isEmpty() || c->read == sp::ReadRule::OwnStep) continue;
        ctl.set(c->control, controlValue(*c, row.value(c->def.name)));
    }
    // The priority: the list takes the stored text, the box beside it its number.
    ctl.set(QStringLiteral("cmbprioridad"), text("cprioridad"));
    // A stored "0007" leaves "0007" in the list and 7 in the box.
    ctl.set(QStringLiteral("txtprioridad"), leadingNumber(text("cprioridad")));
    // Cancelling credits with the available has no column: it is on while the
    // percentage is above 0, and the blocking of transfers only with it.
    const bool cancelsCredits = stored("nporcdispo").toDecimal() > Decimal();
    ctl.tick(QStringLiteral("chktraspadisp"), cancelsCredits);
    // A stored cbloquetra of "S" still shows unticked while nporcdispo is 0.
    ctl.tick(QStringLiteral("chkbloquetran"), cancelsCredits && isYes("cbloquetra"));
    // For any other client this clears the tick, whatever the column holds.
    ctl.tick(QStringLiteral("chkcaplicpoli"), m_list.isClient({"0191"}) && isYes("caplicpoli"));
    // For other clients the control stays as the loop above left it.
    if (listed("cremovcain") && m_list.isClient({"0094", "0200", "0156"}))
        ctl.tick(QStringLiteral("chkcremovcain"), isYes("cremovcain"));
    // The stored percentage counts only while its flag is "S": 12.341 shows as 12.34 with the flag
    // and as 0 without it. The minimum contract amount below follows the same pattern with
    // cconmtmin.
    if (listed("nMaxPorcen"))
        ctl.set(QStringLiteral("txtnmaxporcen"), isYes("cPorceGaGl") ? stored("nMaxPorcen").toDecimal().rounded(2) : Decimal());
    if (listed("nmntomin"))
        ctl.set(QStringLiteral("txtcontrmin"), isYes("cconmtmin") ? stored("nmntomin").toDecimal().rounded(2) : Decimal());

    // Step 4: the header label.
    const QString code = text("ccoddeducc");
    // The code keeps its leading zeros, which the comparisons with "0019" and "0013" further down
    // rely on.
    v.header = code + QStringLiteral(": ") + text("cdesdeducc");

    // Step 5: decimals of the minimum and maximum, and the admission amount's mask.
    const bool twoDecimals = m_cusdecimal == kYes && isYes("cutilporce");
    // Decimals need both the switch from start() and a product handled by percentage; with either
    // one missing, both boxes take whole numbers. Mask and upper bound are set together so that
    // the greatest value accepted is also one the mask can show.
    for (const char* box : {"spnmtominimo", "spnmtomaximo"}) {
        v.masks.insert(QString::fromLatin1(box), twoDecimals ? QStringLiteral("999999999.99") : QStringLiteral("999999999"));
        v.maxima.insert(QString::fromLatin1(box), Decimal::fromString(twoDecimals ? QStringLiteral("999999999.99")
                                                                                  : QStringLiteral("999999999")));
    }
    v.masks.insert(QStringLiteral("txtmtocuotaadmi"),
                   isYes("cAdmiPorce") ? QStringLiteral("999.99") : QStringLiteral("999,999,999.99"));

    // Step 6: the descriptions of the six accounts.
    for (const char* account : {"ccuentacon", "ccuentacoi", "ccuengasto", "ccuentaact", "ccuentaant", "cctaliquid"})
        v.descriptions.insert(QString::fromLatin1(account), accountDescription(text(account)));

    // Step 7: the captions of the minimum and maximum (a percentage wins).
    if (isYes("cutilporce")) {
        v.captions.insert(QStringLiteral("spnmtominimo"), QStringLiteral("Porcentaje mínimo"));
        v.captions.insert(QStringLiteral("spnmtomaximo"), QStringLiteral("Porcentaje máximo"));
    } else if (isYes("cutilcuota")) {
        v.captions.insert(QStringLiteral("spnmtominimo"), QStringLiteral("Cuota mínima"));
        v.captions.insert(QStringLiteral("spnmtomaximo"), QStringLiteral("Cuota máxima"));
    }

    // Step 8: what the stored values show.
    v.show(QStringLiteral("txtmtopoliza"), isYes("cutilpoliz"));
    v.show(QStringLiteral("txtmtosobregiro"), isYes("csobregira"));
    v.show(QStringLiteral("txtmtoplazomax"), isYes("cutilplazo"));
    v.show(QStringLiteral("cmbtipcapt"), isYes("ccalccapit"));
    // ctipcalcap selects at most one of these two boxes: "P" shows the frequency, "C" the cut-off
    // day, and any other text hides both.
    v.show(QStringLiteral("cmbfrecuencia"), text("ctipcalcap") == QLatin1String("P"));
    v.show(QStringLiteral("spndiacort"), text("ctipcalcap") == QLatin1String("C"));
    // This reads the control and not the column, so it has to come after the loop that fills
    // chkutilcajas by its read rule.
    v.show(QStringLiteral("chksologiros"), ctl.ticked(QStringLiteral("chkutilcajas")));
    for (const char* c : {"opgcuotaadmi", "txtmtocuotaadmi", "cmbtipomovi"}) v.show(QString::fromLatin1(c), isYes("cmancutadm"));
    v.show(QStringLiteral("txtmtocuota"), isYes("cutilcuota"));
    v.show(QStringLiteral("txtporcentaje"), isYes("cutilporce"));
    v.show(QStringLiteral("cmbstatus"), isYes("cmanestatu"));
    v.show(QStringLiteral("cmbredistri"), isYes("cusadistri"));
    if (listed("cahorplazo")) v.editable.insert(QStringLiteral("chkahorroplazo"), false);
    // The minimum amount depends on the row only when both switches are on and the column is
    // listed; otherwise its visibility is not touched.
    if (sw.prp_ahorroaplazos && sw.prp_mostrarmontomin && listed("nminiahorr"))
        v.show(QStringLiteral("txtminimo"), isYes("cahorplazo"));
    if (listed("ccontroret") && m_list.isClient({"0435"})) v.show(QStringLiteral("txtdiascontrol"), isYes("ccontroret"));

    // Step 9: the days without movements stay locked.
    v.editable.insert(QStringLiteral("spnnumdias"), false);

    // Step 10: client 041700, the SINPE restriction of product "0019".
    if (m_list.restrictionTable()) {
        const bool restricted = code == QLatin1String("0019");
        v.show(QStringLiteral("check1"), restricted);
        bool hasRow = false;
        Decimal amount;
        // A failed query and a product without a restriction row end the same way: check1 unticked
        // and an amount of 0. Products other than "0019" leave both values untouched.
        if (restricted) {
            Cursor r;
            if (m_conn.execTolerant(QStringLiteral("SELECT cCodDeducc, nMontTran FROM geRestrSIN WHERE cCodDeducc = ?"),
                                    {code}, &r)
                && !r.isEmpty()) {
                hasRow = true;
                amount = r.value(0, 1).toDecimal().rounded(2);
            }
            ctl.tick(QStringLiteral("check1"), hasRow);
            ctl.set(QStringLiteral("txfmtorest"), amount);
        }
        // Outside the branch on purpose of order: moving from "0019" to another product has to
        // hide the amount again.
        v.show(QStringLiteral("txfmtorest"), hasRow);
    }

    // Step 11: client 0008, the multi-quota group of product "0013".
    if (m_list.hasGroup(7)) {
        ctl.tick(QStringLiteral("chkmulticuota"), isYes("cmanemulcu"));
        ctl.tick(QStringLiteral("chkvalidusupoliza"), isYes("cautdiscuo"));
        const bool own = code == QLatin1String("0013");
        // Pairs of control and column: three policy amounts and three quota amounts.
        static const char* const amounts[][2] = {{"txtmonto1", "nmontopol1"}, {"txtmonto2", "nmontopol2"},
                                                 {"txtmonto3", "nmontopol3"}, {"txtcuota1", "nmontocuo1"},
                                                 {"txtcuota2", "nmontocuo2"}, {"txtcuota3", "nmontocuo3"}};
        const bool multi = own && isYes("cmanemulcu");
        for (const auto& a : amounts) {
            // Another product's amounts are not copied; its boxes are only hidden, since `multi`
            // requires `own`.
            if (own) ctl.set(QString::fromLatin1(a[0]), stored(a[1]).toDecimal().rounded(2));
            v.show(QString::fromLatin1(a[0]), multi);
        }
        v.show(QStringLiteral("lblpoliza"), multi);
        v.show(QStringLiteral("lblcuota"), multi);
        v.show(QStringLiteral("chkmulticuota"), own && isYes("cutilcuota"));
        v.show(QStringLiteral("chkvalidusupoliza"), own);
        for (const char* c : {"grdusuarios", "btnguardar"}) v.show(QString::fromLatin1(c), own && isYes("cautdiscuo"));
        // Requested for "0013" even while the grid is hidden because cautdiscuo is not "S".
        v.loadAuthorisedUsers = own;
    }

    // Step 12: client 0462, the destination of the balance.
    if (m_list.hasGroup(10)) {
        Cursor others;
        // The product itself is excluded, so the list never offers it as its own destination.
        if (m_conn.execTolerant(QStringLiteral("SELECT cdesdeducc, ccoddeducc FROM decdeducci WHERE ccoddeducc <> ?"
                                               " ORDER BY ccoddeducc"),
                                {code}, &others))
            for (int r = 0; r < others.rowCount(); ++r)
                v.destinations.emplace_back(others.value(r, 0).toString().trimmed(), others.value(r, 1).toString().trimmed());
        // The first destination is the fallback: with "0001" and "0002" on offer and "0009"
        // stored, "0001" is chosen. An empty or unreadable list leaves the choice blank.
        QString chosen = v.destinations.empty() ? QString() : v.destinations.front().second;
        for (const auto& d : v.destinations)
            if (d.second == text("ccoddecsob")) chosen = d.second;
        ctl.set(QStringLiteral("cmbdeducdestino"), chosen);
        v.editable.insert(QStringLiteral("cmbdeducdestino"), !isYes("cperdespar"));
    }

    // Step 13: client 0362, the variable rate, only for a product that pays interest.
    const bool variableRate = m_list.isClient({"0362"}) && isYes("ccalcinter");
    // The conditions are nested: the rate box needs client 0362, ccalcinter and ccalcintva. The
    // calls below run for every client, so elsewhere the tick is cleared and both controls are
    // hidden.
    const bool byMember = variableRate && isYes("ccalcintva");
    ctl.tick(QStringLiteral("chkcalcintva"), byMember);
    v.show(QStringLiteral("chkcalcintva"), variableRate);
    v.show(QStringLiteral("txtnplarevtsa"), byMember);
    return v;
}
