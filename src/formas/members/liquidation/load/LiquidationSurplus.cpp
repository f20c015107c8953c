/*
 * Works out two surplus amounts from a member's monthly closings and a factor the clerk types: one
 * on his savings, kept as principal, and one on his school savings, kept as interest. Both
 * multiply an average of closing balances, converted to local currency by met_consultadehdeducas,
 * by that factor. The results are only noted in the context's computedBalances, where the product
 * list reads them in place of the stored balances, and writeComputedBalances later puts them in
 * the table. Flags in the context's properties keep the questions from being asked again on each
 * reload.
 */
#include "LiquidationSurplus.h"

#include "ProductSelection.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <map>

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QTime kClosing(23, 59, 59);

// A typed factor: a decimal number; anything else, an empty box and a cancelled one count as 0.
Decimal factorOf(const std::optional<QString>& typed) {
    if (!typed) return {};
    return Decimal::parse(typed->trimmed()).value_or(Decimal());
}

// Adds the principal of the rows whose closing is exactly the given moment, over all products and
// instances. A closing stamped with any other time of day is left out, which is why the callers
// pass the date with kClosing.
Decimal sumAt(const Cursor& rows, const QDateTime& closing) {
    Decimal sum;
    for (int i = 0; i < rows.rowCount(); ++i)
        if (rows.value(i, s("dpercierre")).toDateTime() == closing) sum += rows.value(i, s("nmtoprinci")).toDecimal();
    return sum;
}

QStringList column(const Cursor& c, const char* name) {
    QStringList out;
    for (int i = 0; i < c.rowCount(); ++i) out << c.value(i, s(name)).toString().trimmed();
    return out;
}

}  // namespace

LiquidationSurplus::LiquidationSurplus(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, QDate workingDate)
    : m_conn(c), m_ctx(ctx), m_questions(std::move(questions)), m_today(workingDate) {}

// Keeps one entry for a member and product. An absent half leaves the one already noted untouched,
// and a given half replaces it, so the school surplus can be noted first for the period up to
// September and then again for the whole year.
void LiquidationSurplus::computed(const QString& product, std::optional<Decimal> principal, std::optional<Decimal> interest) {
    for (ComputedBalance& b : m_ctx.computedBalances)
        if (b.member == member() && sameProductCode(b.product, product)) {
            if (principal) b.principal = principal;
            if (interest) b.interest = interest;
            return;
        }
    m_ctx.computedBalances.push_back({member(), product, principal, interest});
}

QDate LiquidationSurplus::cutDate() const { return FechasCierre.value(0, 0).toDateTime().date(); }

// The answer always holds a value, 0 when the box was cancelled or not a number, so the callers
// may dereference it without a test.
std::optional<Decimal> LiquidationSurplus::askFactor(const QString& prompt, const QString& title) {
    return factorOf(m_questions.askText(prompt, title, s("0.00")));
}

bool LiquidationSurplus::met_calculaexedentes() {
    // The flag is raised before the first read and is not lowered here, so a cancelled or failed
    // attempt also counts as done. On a reload this returns at once without filling the cursors,
    // and a balance noted earlier stays in computedBalances.
    if (m_ctx.properties.prp_variablecerrojo == 1) return false;
    m_ctx.properties.prp_variablecerrojo = 1;
    if (!met_cursoresexedente()) return false;
    const std::optional<Decimal> capital = met_obtcapital();
    if (!capital) return false;
    const QString prompt = s("Digite el porcentaje del Factor que desea utilizar para el Cálculo de Exedentes:");
    for (;;) {
        const Decimal factor = *askFactor(prompt, s("Factor Exedentes"));
        // The factor multiplies the capital as typed: 0.05 on a capital of 120000 gives 6000.00.
        const Decimal base = *capital * factor;
        // Cancelling the box arrives here as 0. Only declining to continue and then agreeing to
        // type again repeats the question. Going on with 0 notes a principal of 0.00 in place of
        // the stored one, while going on with a negative factor ends at the refusal below when the
        // capital is positive.
        if (factor <= Decimal()) {
            if (!m_questions.confirm(s("El factor para el cálculo es cero. ¿Continuar?"), kSystem)) {
                if (m_questions.confirm(s("¿Desea digitar nuevamente el factor?."), kSystem)) continue;
                return false;
            }
        }
        if (base < Decimal()) {
            m_questions.refuse(s("El capital base no puede ser menor a cero"), s("Informando"), Dialogs::Icon::Information);
            return false;
        }
        computed(curproexcede.value(0, s("ccodexcede")).toString().trimmed(), base.rounded(2), std::nullopt);
        return true;
    }
}

bool LiquidationSurplus::met_cursoresexedente() {
    struct Read {
        Cursor* out;
        QString sql;
        Params params;
        const char* failure;
    };
    // The reads run in this order and stop at the first failure with its own message. The surplus
    // product is excluded from the first one, so that earlier surplus does not enter the capital
    // on which the new one is worked out.
    const std::vector<Read> reads = {
        {&curdeduccexe,
         s("SELECT ccoddeducc, cdesdeducc, caplicexce, cacumcuota FROM decdeducci"
           " WHERE ccoddeducc <> (SELECT ccodexcede FROM deparamgen) AND caplicexce = ? ORDER BY ccoddeducc"),
         {s("S")}, "Se produjo una inconsistencia al seleccionar los productos."},
        {&curproexcede,
         s("SELECT g.ccodexcede, k.cdesdeducc FROM deparamgen g LEFT JOIN decdeducci k ON k.ccoddeducc = g.ccodexcede"),
         {}, "Se produjo una inconsistencia al seleccionar el producto de excedentes."},
        {&curcondiciones, s("SELECT ccondasoci FROM ascondasoc ORDER BY ccondasoci"), {},
         "Se produjo una inconsistencia al seleccionar las condiciones del asociado."},
        {&curparamco, s("SELECT cmonelocal, ciniperiod, cfinperiod, cmescierre, cmesconact FROM coparametr"), {},
         "Se produjo una inconsistencia al seleccionar los parámetros de contabilidad."},
        {&FechasCierre, s("SELECT MAX(dpercierre) AS dpercierre FROM dehdeducas"), {}, "No hay Fechas de Cierre Registradas."},
    };
    for (const Read& r : reads) {
        const bool ok = m_conn.exec(r.sql, r.params, r.out);
        if (!ok) errorlog::recordLast(kScreen, m_conn);
        // A MAX over an empty table still returns one row, holding null, so the row count alone
        // would not show that there are no closings. This is refused because cutDate and every
        // window that ends on it depend on the date.
        const bool noClosing = r.out == &FechasCierre && (FechasCierre.isEmpty() || FechasCierre.value(0, 0).isNull());
        if (!ok || noClosing) {
            m_questions.refuse(s(r.failure), s("Mensaje"), Dialogs::Icon::Stop);
            return false;
        }
    }
    return true;
}

std::optional<Decimal> LiquidationSurplus::met_obtcapital() {
    if (curparamco.isEmpty()) {
        m_questions.refuse(s("No fue posible consultar los Periodos Fiscales"), s("Atención:"), Dialogs::Icon::Stop);
        return std::nullopt;
    }
    auto text = [this](const char* c) { return curparamco.value(0, s(c)).toString().trimmed(); };
    const QString current = text("cmesconact");
    // Months are compared as text, which needs them in two digits. With a closing month of "10"
    // and a period from 2023 to 2024, month "11" takes 2023 and month "03" takes 2024.
    const QString year = current >= text("cmescierre") && current <= s("12") ? text("ciniperiod") : text("cfinperiod");
    const int month = current.toInt();
    const QString previous = month <= 1 ? s("12") : QStringLiteral("%1").arg(month - 1, 2, 10, QLatin1Char('0'));
    Cursor done;
    // The key joins the year with the month before the current one: "03" in 2024 looks for
    // "202402". A row found means the surplus was already worked out for the member, and the
    // absent result makes the caller stop before asking for a factor.
    if (!m_conn.exec(s("SELECT COUNT(*) FROM deexcedrep WHERE cidasociad = ? AND ccodcalcEx = ?"), {member(), year + previous},
                     &done)) {
        errorlog::recordLast(kScreen, m_conn);
        m_questions.refuse(s("Se produjo una inconsistencia al consultar los cálculos de excedentes.\n") + sqlErrorMessage(m_conn),
                           s("Mensaje"), Dialogs::Icon::Stop);
        return std::nullopt;
    }
    if (done.value(0, 0).toInt() > 0) {
        m_questions.refuse(s("Ya se realizó el cálculo de excedentes a este Asociado..No se llevará a cabo en la liquidación"),
                           s("Informando..."), Dialogs::Icon::Information);
        return std::nullopt;
    }
    const int y = year.toInt();
    const QDate cut = cutDate();
    const QStringList products = column(curdeduccexe, "ccoddeducc");
    const QStringList conditions = column(curcondiciones, "ccondasoci");
    const QString local = text("cmonelocal");
    Cursor curSocio0, curSocio;
    // For 2024 the first window runs from 1 October 2022 to 30 September 2023, and the second from
    // 1 October 2023 to the latest closing. The first answer is not tested, since an empty window
    // simply adds 0. An empty second window gives a capital of 0, not an absent one, so the factor
    // is still asked.
    met_consultadehdeducas(local, cut, member(), QDate(y - 2, 10, 1), QDate(y - 1, 9, 30), products, conditions, curSocio0, cut);
    if (met_consultadehdeducas(local, cut, member(), QDate(y - 1, 10, 1), cut, products, conditions, curSocio, cut) == 0)
        return Decimal();
    const Decimal first = sumAt(curSocio0, QDateTime(QDate(y - 1, 9, 30), kClosing));
    const Decimal second = sumAt(curSocio, QDateTime(cut, kClosing));
    // Averages the balance at the end of the earlier window and the one at the latest closing:
    // 100000 and 140000 give 120000. Closings in between do not count.
    return (first + second) / Decimal(2);
}

int LiquidationSurplus::met_consultadehdeducas(const QString& localCurrency, const QDate& cut, const QString& id,
                                                const QDate& from, const QDate& to, const QStringList& products,
                                                const QStringList& conditions, Cursor& out, const QDate& entryLimit) {
    out = Cursor();
    // Without products or conditions there is nothing to match, so no statement is built around an
    // empty list. The answer is 0 with `out` empty, the same as for a failed read or one without
    // rows.
    if (products.isEmpty() || conditions.isEmpty()) return 0;
    const SqlFilter inProducts = boundlist::inTexts(m_conn, s("h.ccoddeducc"), products);
    const SqlFilter inConditions = boundlist::inTexts(m_conn, s("m.ccondasoci"), conditions);
    // The order follows the placeholders in the text: the two dates of the exchange-rate join come
    // first, then the WHERE values, and last the two lists in the order of %1 and %2. The rate's
    // dates span one whole day, from midnight of the cut date up to but not including the next
    // midnight.
    Params p{QDateTime(cut, QTime(0, 0)), QDateTime(cut.addDays(1), QTime(0, 0)), id, QDateTime(from, QTime(0, 0)),
             QDateTime(to, kClosing), QDateTime(entryLimit, kClosing)};
    p.insert(p.end(), inProducts.params.begin(), inProducts.params.end());
    p.insert(p.end(), inConditions.params.begin(), inConditions.params.end());
    Cursor read;
    const QString sql =
        s("SELECT h.cidasociad, m.cnombrecom AS cnombreaso, m.dfechainga, m.dfechasali, m.ccondasoci, m.cinstuasoc,"
          " i.cnombinsti, h.ccoddeducc, h.cnumdeducc, h.nmtoprinci, h.nmtointere, h.dpercierre, k.ccodmoneda,"
          " r.ntipocamco"
          " FROM dehdeducas h JOIN asmaestras m ON m.cidasociad = h.cidasociad"
          " LEFT JOIN asinttrab i ON i.cinstasoc = m.cinstuasoc"
          " JOIN decdeducci k ON k.ccoddeducc = h.ccoddeducc"
          " LEFT JOIN cotipocambio r ON r.ccodmoneda = k.ccodmoneda AND r.dfechatipo >= ? AND r.dfechatipo < ?"
          " WHERE h.cidasociad = ? AND h.dpercierre BETWEEN ? AND ? AND h.nmtoprinci > 0 AND m.dfechainga <= ?"
          " AND %1 AND %2 ORDER BY h.cidasociad, h.ccoddeducc, h.cnumdeducc, h.dpercierre")
            .arg(inProducts.sql, inConditions.sql);
    if (!m_conn.exec(sql, p, &read)) {
        errorlog::recordLast(kScreen, m_conn);
        return 0;
    }
    // Amounts in local currency: the product's currency at the cut date's buying rate, 0 without one.
    for (int i = 0; i < read.rowCount(); ++i) {
        const bool local = read.value(i, s("ccodmoneda")).toString().trimmed() == localCurrency.trimmed();
        // A balance of 100 at a rate of 500 becomes 50000. A product already in local currency is
        // multiplied by 1 and needs no rate row.
        const Decimal rate = local ? Decimal(1) : read.value(i, s("ntipocamco")).toDecimal();
        read.replace(i, s("nmtoprinci"), read.value(i, s("nmtoprinci")).toDecimal() * rate);
        read.replace(i, s("nmtointere"), read.value(i, s("nmtointere")).toDecimal() * rate);
    }
    out = read;
    return out.isEmpty() ? 0 : 1;
}

void LiquidationSurplus::met_calcexeahoescolar() {
    const int y = m_today.year();
    const Decimal capital = met_obtahoescolar(QDate(y, 1, 31), QDate(y, 9, 30));
    // The flag is raised only after the factor has been asked, so a member without capital leaves
    // it down and the question can still come up later. A negative factor stops further down
    // without noting anything, but the flag stays raised.
    if (capital <= Decimal() || m_ctx.properties.prp_validacajaescolar != 0) return;
    const Decimal factor = *askFactor(s("Digite el porcentaje del Factor que desea utilizar para el Exedente Escolar:"),
                                      s("Factor Exedente Escolar"));
    m_ctx.properties.prp_validacajaescolar = 1;
    const Decimal base = capital * factor;
    if (base < Decimal()) return;
    const QString product = m_ctx.values.vpbc_codtmpded;
    computed(product, std::nullopt, base.rounded(2));
    if (m_today.month() < 10) return;
    const Decimal second = met_obtahoescolar(QDate(y, 9, 30), QDate(y, 12, 31)) * factor;
    if (second < Decimal()) return;
    // From October on the second window is added with the same factor, and this replaces the
    // amount noted above. Capitals of 1000 and 1200 with a factor of 0.05 give 50 and 60, noted as
    // 110.00. The sum uses the unrounded first part, so rounding happens once.
    computed(product, std::nullopt, (base + second).rounded(2));
}

Decimal LiquidationSurplus::met_obtahoescolar(const QDate& from, const QDate& to) {
    const QString product = m_ctx.values.vpbc_codtmpded;
    Cursor held;
    if (!m_conn.exec(s("SELECT nmtoprinci FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ? ORDER BY cnumdeducc"),
                     {member(), product}, &held))
        errorlog::recordLast(kScreen, m_conn);
    const QString informing = s("Informando...");
    if (held.isEmpty()) {
        m_questions.refuse(s("El asociado no posee registros para el ahorro escolar"), informing, Dialogs::Icon::Information);
        return {};
    }
    if (held.value(0, 0).toDecimal().isZero()) {
        m_questions.refuse(s("El saldo del ahorro escolar es igual a 0"), informing, Dialogs::Icon::Information);
        return {};
    }
    // These two cursors are normally filled by met_cursoresexedente, but that is skipped when
    // met_calculaexedentes finds its flag already raised. Each load starts with a new object and
    // empty cursors, so they are read here when needed.
    if (curcondiciones.isEmpty() && !m_conn.exec(s("SELECT ccondasoci FROM ascondasoc ORDER BY ccondasoci"), {}, &curcondiciones))
        errorlog::recordLast(kScreen, m_conn);
    if (FechasCierre.isEmpty() && !m_conn.exec(s("SELECT MAX(dpercierre) AS dpercierre FROM dehdeducas"), {}, &FechasCierre))
        errorlog::recordLast(kScreen, m_conn);
    Cursor curSocio;
    met_consultadehdeducas(m_ctx.values.vpbc_cmonelocal, cutDate(), member(), from, to, {product},
                           column(curcondiciones, "ccondasoci"), curSocio, to);

    // The member's latest reversed liquidation in the window: the closings up to it do not count.
    Cursor reversed;
    if (!m_conn.exec(s("SELECT MAX(dfechareve) FROM ascopaliqu WHERE cidasociad = ? AND creversada = ? AND cstaliquid = ?"
                       " AND dfechareve BETWEEN ? AND ?"),
                     {member(), s("S"), s("LF"), QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))}, &reversed))
        errorlog::recordLast(kScreen, m_conn);
    // The time of the reversal is dropped. A reversal on 30 June at 10:15 counts from midnight of
    // that day, so the closing of 31 May is skipped while one stamped 30 June at 23:59:59 still
    // counts.
    const QDateTime after = reversed.isEmpty() || reversed.value(0, 0).isNull()
                                ? QDateTime()
                                : QDateTime(reversed.value(0, 0).toDateTime().date(), QTime(0, 0));

    // The map adds up the instances that share a closing and keeps the closings in date order,
    // which is what makes its first and last entries the earliest and the latest.
    std::map<QDateTime, Decimal> perClosing;
    const QDateTime start(from, QTime(0, 0)), end(to, kClosing);
    for (int i = 0; i < curSocio.rowCount(); ++i) {
        const QDateTime closing = curSocio.value(i, s("dpercierre")).toDateTime();
        if (after.isValid() && closing <= after) continue;
        if (closing < start || closing > end) continue;
        perClosing[closing] += curSocio.value(i, s("nmtoprinci")).toDecimal();
    }
    if (perClosing.empty()) return {};
    // With 400 at the first closing and 1000 at the last, the capital is 700, whatever lies
    // between. A single closing is both first and last, so its own balance is the result.
    return (perClosing.begin()->second + perClosing.rbegin()->second) / Decimal(2);
}

// Writes only the halves that were worked out, leaving the other column of the row alone. It opens
// no transaction and stops at the first failure, with earlier updates already executed, so a
// caller that needs all or nothing must hold one and undo it on false.
bool writeComputedBalances(Connection& c, const LiquidationContext& ctx) {
    for (const ComputedBalance& b : ctx.computedBalances) {
        if (b.principal && !c.exec(s("UPDATE dededucaso SET nmtoprinci = ? WHERE cidasociad = ? AND ccoddeducc = ?"),
                                   {*b.principal, b.member, b.product}))
            return false;
        if (b.interest && !c.exec(s("UPDATE dededucaso SET nmtointere = ? WHERE cidasociad = ? AND ccoddeducc = ?"),
                                  {*b.interest, b.member, b.product}))
            return false;
    }
    return true;
}

}  // namespace members::liquidation
