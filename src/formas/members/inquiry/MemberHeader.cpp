/*
 * Builds what the inquiry's header shows for one member: it reads the database, decides each
 * warning and returns plain values, touching no widget. met_asignavalores drives the work and
 * hands one HeaderView from step to step, and the arrears, credit-block and indebtedness methods
 * either answer it or write into that same view. Later steps recolour or reword what earlier ones
 * set, so their order is part of the result. Most failed reads leave a warning hidden, some with a
 * message, and the steps go on. cardExpiry and the free functions need no HeaderView filled
 * beforehand, except met_mensajes, which reads a finished one.
 */
#include "MemberHeader.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "db/Cursor.h"
#include "schema/ServerCatalog.h"
#include "services/loans/Arrears.h"

namespace inquiry {

namespace {

const QString kDbFailed = QStringLiteral("No fué posible consultar la base de datos");
const QString kAttention = QStringLiteral("Atención");
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kBlockProcedure = QStringLiteral("USP_Sel_Creditos_ConsBloqueoCred_Filter");
const QString kCardProcedure = QStringLiteral("USP_SEL_CalculoFechVenciCedulaAso");

Dialogs::Message info(const QString& text, const QString& title) {
    return {text, title, Dialogs::Icon::Information, Dialogs::Ok, Dialogs::Ok};
}
Dialogs::Message error(const QString& text, const QString& title) {
    return {text, title, Dialogs::Icon::Stop, Dialogs::Ok, Dialogs::Ok};
}

// Only the first 500 characters count: a text that starts with 500 blanks is taken as blank
// whatever follows.
bool blank(const QString& s) { return s.left(500).trimmed().isEmpty(); }

}  // namespace

// Only these three warnings share the row. The order of the tests is the order of the labels, so a
// member in arrears with a birthday today gives lblAtrasado, lblcumplean2.
QStringList met_mensajes(const HeaderView& v) {
    QStringList row;
    if (v.arrears.visible) row << QStringLiteral("lblAtrasado");
    if (v.blocked.visible) row << QStringLiteral("lbl_bloqueado");
    if (v.birthday.visible) row << QStringLiteral("lblcumplean2");
    return row;
}

// The birthday is moved into today's year and the days counted from today. Someone born on 29
// February 2000 has it on 28 February in 2023, so on 25 February 2023 the answer is 3.
int daysToBirthday(const QDate& birth, const QDate& today) {
    if (!birth.isValid() || !today.isValid()) return -1;
    const int year = today.year();
    QDate day(year, birth.month(), birth.day());
    if (birth.month() == 2 && birth.day() == 29 && (year % 4 != 0 || !day.isValid())) day = QDate(year, 2, 28);
    return int(today.daysTo(day));
}

// Anything outside 0 to 7 gives an empty, hidden warning. That covers birthdays already passed
// this year and the -1 that stands for no date of birth.
Warning birthdayWarning(int days) {
    if (days == 0) return {QStringLiteral(" HOY CUMPLEAÑOS"), true};
    if (days >= 1 && days <= 7) return {QStringLiteral("CUMPLEAÑOS EN %1 DÍA(S)").arg(days), true};
    return {};
}

// The caller owns the counter and must keep it between ticks: 0 gives red and becomes 1, 1 gives
// black and goes back to 0. Setting it to 0 makes the next tick red.
Colour signatureTick(int& prp_contatimer) {
    const Colour c = prp_contatimer == 0 ? Colour::Red : Colour::Black;
    prp_contatimer = prp_contatimer == 0 ? 1 : 0;
    return c;
}

// The label is visible in both cases; only the text depends on the value, and whatever is not "S"
// after trimming, blank included, reads as not signed.
Warning signedContractLabel(const QString& cfirmletra) {
    return {cfirmletra.trimmed() == QLatin1String("S") ? QStringLiteral("Firmó Contrato de Crédito")
                                                       : QStringLiteral("No Firmó Contrato de Crédito"),
            true};
}

// The connection and the parameters' cursor are kept by reference, so both must outlive this
// object. The installation, the date and the member word are its own copies.
MemberHeader::MemberHeader(Connection& c, Installation in, QDate workingDate, QString memberWord, const Cursor& crParametr)
    : m_conn(c), m_in(std::move(in)), m_today(workingDate), m_word(std::move(memberWord)), m_params(crParametr) {}

// Reads the first row of the credit parameters, trimmed, so the switches can be compared with "S"
// even when the column is padded with blanks.
QString MemberHeader::parameter(const QString& column) const {
    return m_params.value(0, column).toString().trimmed();
}

// The guarantees are read only when the member's own loans show no arrears, because one hit is
// enough here.
bool MemberHeader::met_tieneatraso(const QString& memberId, bool countTransit) {
    return loans::fun_atrasado(m_conn, memberId, countTransit) || loans::fun_atrasadofianzas(m_conn, memberId, countTransit);
}

// Unlike met_tieneatraso it runs both checks every time, since the text differs when the two kinds
// of arrears coincide. It is empty when there are none.
QString MemberHeader::met_tipoatraso(const QString& memberId, bool countTransit) {
    const bool own = loans::fun_atrasado(m_conn, memberId, countTransit);
    const bool guaranteed = loans::fun_atrasadofianzas(m_conn, memberId, countTransit);
    if (own && guaranteed) return QStringLiteral("MOROSO EN OPERACIONES y FIANZAS");
    if (own) return QStringLiteral("MOROSO EN OPERACIONES");
    if (guaranteed) return QStringLiteral("MOROSO EN FIANZAS");
    return {};
}

HeaderView MemberHeader::met_asignavalores(const Cursor& curasociado) {
    HeaderView v;
    // A cursor standing past its last row is read at its first row instead.
    const int r = curasociado.eof() ? 0 : curasociado.currentRow();
    auto field = [&](const char* column) { return curasociado.value(r, QString::fromLatin1(column)); };
    // 1. The boxes.
    v.id = field("cidasociad").toString().trimmed();
    v.card = field("ccedulasoc").toString().trimmed();
    v.name = field("cnombreaso").toString().trimmed();
    v.entryDate = field("dfechainga").toDate();
    v.division = field("cnombdivis").toString().trimmed();
    const QString id = v.id;

    // 2. Arrears, and client 0010's credit restriction.
    if (parameter(QStringLiteral("cindatraso")) == QLatin1String("S")) {
        // The parameter cplatraref is handed as countTransit to both arrears methods, so the test
        // and the text rest on the same rule.
        const bool transit = parameter(QStringLiteral("cplatraref")) == QLatin1String("S");
        if (!id.isEmpty() && met_tieneatraso(id, transit)) {
            // This assignment replaces the whole warning and puts its colour back to normal, so it
            // has to come before the credit-block step, which may turn it blue.
            v.arrears = {met_tipoatraso(id, transit), true};
            v.arrearsShadow = true;
        }
        // This sits inside the cindatraso switch: with that parameter off, client 0010's
        // restriction is not looked up either.
        if (m_in.isClient({"0010"}) && !id.isEmpty()) {
            Cursor rows;
            if (!m_conn.execTolerant(QStringLiteral("SELECT 1 FROM crrestricc WHERE cidasociad = ? LIMIT 1"), {id}, &rows))
                v.messages << info(kDbFailed, kAttention);
            else if (!rows.isEmpty())
                v.blocked = {QStringLiteral("BLOQUEADO EN CRÉDITOS"), true};
        }
    }

    // 4. Client 0272's credit-block alert, only where the parameters carry the switch.
    if (m_in.isClient({"0272"}) && m_in.hasColumn(QStringLiteral("crparametr"), QStringLiteral("cpermalert"))
        && parameter(QStringLiteral("cpermalert")) == QLatin1String("S") && !id.isEmpty())
        met_calcusobregiro(id, v);

    // 5. to 7. The photo switch, a loan the member pays as guarantor by deduction and what
    // the header reads of the member besides curasociado, in one round trip.
    Cursor p, g, m;
    // The photo switch is at index 0 in every case; the guarantor's loan and the member's row take
    // 1 and 2 only when there is an id. The results are used by these positions, so a new
    // statement belongs at the end.
    std::vector<Connection::Statement> reads{{QStringLiteral("SELECT cmuestfoto FROM asparamete LIMIT 1"), {}, &p}};
    if (!id.isEmpty()) {
        // Only one loan is announced even if the member pays several as guarantor: the one with
        // the lowest operation number that still has a balance.
        reads.push_back({QStringLiteral("SELECT p.cnumoperac, p.ncuotapres, COALESCE(d.cnombrecom, '') AS cnombrecom"
                                        " FROM crgarafidu f JOIN crprestamo p ON p.cnumoperac = f.cnumoperac"
                                        " LEFT JOIN asmaestras d ON d.cidasociad = p.cidasociad"
                                        " WHERE f.cidasociad = ? AND f.cdeduccred = 'S' AND p.nsaldocred > 0"
                                        " ORDER BY p.cnumoperac LIMIT 1"),
                         {id}, &g});
        reads.push_back({QStringLiteral("SELECT dfechanaci, cinfoadici, cmensaofic, cconttecno, cestasocio, cfirmletra,"
                                        " cboletaing FROM asmaestras WHERE cidasociad = ?"),
                         {id}, &m});
    }
    m_conn.readTogether(reads);

    // 5. The photo.
    {
        // A failed read leaves this false, so the screen gets the tip about the parameter as well
        // as the error message.
        bool photos = false;
        if (!reads[0].ok)
            v.messages << info(kDbFailed, kAttention);
        else
            photos = !p.isEmpty() && p.value(0, 0).toString().trimmed() == QLatin1String("S");
        if (photos) {
            v.photoShown = true;
            v.photoPath = field("crutafotoa").toString().trimmed();
        } else {
            v.photoTip = QStringLiteral("Para cargar la imagen se debe de marcar el parámetro correspondiente ubicado en los "
                                        "parámetros especiales del maestro de asociados");
        }
    }
    // The steps below need a member. Leaving here also keeps reads[1] from being indexed when only
    // the photo statement was sent, and completed stays false.
    if (id.isEmpty()) return v;

    // 6. A loan the member pays as guarantor by deduction.
    if (reads[1].ok && !g.isEmpty())
        v.messages << info(QStringLiteral("El %1 cancela la operación %2 con la cuota de %3\ncorrespondiente al deudor %4")
                               .arg(m_word, g.value(0, 0).toString().trimmed(), g.value(0, 1).toDecimal().toString(2),
                                    g.value(0, 2).toString().trimmed()),
                           kAttention);

    // Reads the third statement's row by column name. The row may be missing, which is why the
    // birthday and the additional information test m.isEmpty() first.
    auto member = [&](const char* column) { return m.value(0, QString::fromLatin1(column)); };

    // 7. The birthday.
    v.birthday = birthdayWarning(m.isEmpty() ? -1 : daysToBirthday(member("dfechanaci").toDate(), m_today));

    // 8. Additional information.
    if (!m.isEmpty() && (!blank(member("cinfoadici").toString()) || !blank(member("cmensaofic").toString()))) {
        v.additionalInfo = {QStringLiteral("Asociado con información adicional"), true};
        v.openAdditionalInfo = m_in.isClient({"0094"});
    }

    // 9. Client 0082: re-affiliated; a failed read ends the header here.
    if (m_in.isClient({"0082"})) {
        // On a failure here the steps of the other clients below are not run, and completed stays
        // false to tell the screen so.
        Cursor c;
        if (!m_conn.execTolerant(QStringLiteral("SELECT m.cestasocio, (SELECT COUNT(*) FROM ascopaliqu l WHERE l.cidasociad"
                                                " = m.cidasociad) AS nregistros FROM asmaestras m WHERE m.cidasociad = ?"),
                                 {id}, &c)) {
            v.messages << error(QStringLiteral("Inconsistencia al consultar la base de Datos"), QStringLiteral("Mensaje del Sistema"));
            return v;
        }
        // Re-affiliated means a blank state together with at least one row in ascopaliqu: two such
        // rows and a blank cestasocio show the label, the same rows with state "L" do not.
        if (!c.isEmpty() && c.value(0, 1).toInt() > 0 && c.value(0, 0).toString().trimmed().isEmpty())
            v.reaffiliated = {QStringLiteral("REAFILIADO"), true};
    }

    // 10. Client 0094: the technology contract.
    if (m_in.isClient({"0094"})) {
        // For this client exactly one of the two labels is visible; for the others both keep their
        // hidden default.
        const bool has = member("cconttecno").toString() == QLatin1String("S");
        v.technologyYes = {QStringLiteral("Posee contrato tecnológico"), has};
        v.technologyNo = {QStringLiteral("No posee contrato tecnológico"), !has};
    }

    // 11. The admission form's number and client 0272's blinking signature warning.
    v.admissionNumber = member("cboletaing").toString().trimmed();
    // One flag decides both whether the warning shows and whether it blinks. It starts red, the
    // colour signatureTick gives for a counter of 0.
    v.timerOn = m_in.isClient({"0272"}) && member("cfirmletra").toString().trimmed() == QLatin1String("S");
    v.signature = {QStringLiteral("Firmó documentos, afiliación o contrato de crédito."), v.timerOn, Colour::Red};

    // 12. Client 0329: the arrears label counts the pending payroll items.
    if (m_in.isClient({"0329"}) && v.arrears.visible) {
        // Replaces the text chosen by met_tipoatraso but keeps the label's visibility and colour.
        // Three pending items give " Cliente con atrasos (Cuotas pendientes: 3)".
        const qint64 pending = m_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ?"
                                                            " AND cstatuspla = 'P' AND corigdeduc = 'CR'"),
                                             {id}).toInt();
        v.arrears.text = QStringLiteral(" Cliente con atrasos (Cuotas pendientes: %1)").arg(pending);
        v.arrearsShadow = false;
    }

    // 13. Client 0233: the newest NPS rating.
    if (m_in.isClient({"0233"}))
        v.nps = m_conn.scalar(QStringLiteral("SELECT ccalificac FROM asasocinps WHERE cidasociad = ?"
                                             " ORDER BY dfechacrea DESC LIMIT 1"),
                              {id}).toString().trimmed();

    // 14. Client 0101: indebtedness.
    if (m_in.isClient({"0101"})) met_calculaendeudamiento(id, v);
    // Reached only when no step returned early, so true means that all the steps applying to this
    // client were run.
    v.completed = true;
    return v;
}

// The warning is cleared first, so each early return, for a failed read as for a missing
// threshold, leaves it hidden without a message.
void MemberHeader::met_calculaendeudamiento(const QString& memberId, HeaderView& v) {
    v.indebtedness = {};
    Cursor threshold;
    if (!m_conn.execTolerant(QStringLiteral("SELECT nponceende FROM deparaende ORDER BY ccoddeducc LIMIT 1"), {}, &threshold)
        || threshold.isEmpty())
        return;
    Cursor savings;
    if (!m_conn.execTolerant(QStringLiteral("SELECT d.nmtoprinci, p.nporcenapl FROM dededucaso d"
                                            " JOIN deparaende p ON p.ccoddeducc = d.ccoddeducc WHERE d.cidasociad = ?"),
                             {memberId}, &savings))
        return;
    // Each saving counts by its percentage: 1000 at 50 and 400 at 25 make 500 + 100 = 600.
    Decimal weighted;
    for (int r = 0; r < savings.rowCount(); ++r)
        weighted = weighted + savings.value(r, 0).toDecimal() * savings.value(r, 1).toDecimal() / Decimal(100);
    const Decimal debt =
        m_conn.scalar(QStringLiteral("SELECT COALESCE(SUM(nsaldocred), 0) FROM crprestamo WHERE cidasociad = ? AND nsaldocred > 0"),
                      {memberId}).toDecimal();
    if (debt <= Decimal()) return;   // without loans there is nothing to warn of
    // debt / weighted × 100 > threshold, without dividing: debts with no weighted savings
    // to set against them are always above it.
    const Decimal limit = threshold.value(0, 0).toDecimal();
    // With weighted savings of 600 and a limit of 140, a debt of 900 warns, as 90000 > 84000; a
    // debt of 840 gives 84000 on both sides and does not, because the limit itself is still
    // allowed.
    const bool above = weighted <= Decimal() || debt * Decimal(100) > limit * weighted;
    if (!above) return;
    v.messages << info(QStringLiteral("Asociado con un alto porcentaje de endeudamiento."), QStringLiteral("Mensaje del Sistema"));
    v.indebtedness = {QStringLiteral("POSEE ALTO PORCENTAJE DE ENDEUDAMIENTO"), true};
}

// An empty answer is a success without an alert. The return value tells only whether the procedure
// ran, not whether the member is blocked.
bool MemberHeader::met_calcusobregiro(const QString& memberId, HeaderView& v) {
    v.alert = {};
    Cursor answer;
    if (!ServerCatalog::instance().call(m_conn, kBlockProcedure, {memberId}, &answer)) {
        v.messages << info(kDbFailed, kSystem);
        return false;
    }
    if (answer.isEmpty()) return true;
    v.alert = {answer.value(0, QStringLiteral("calertausu")).toString().trimmed(), true, Colour::Blue};
    // The arrears label takes the alert's colour whether or not it is visible, so this must run
    // after the arrears were decided.
    v.arrears.colour = Colour::Blue;
    return true;
}

CardExpiry MemberHeader::cardExpiry(const QString& memberId) {
    CardExpiry out;
    Cursor answer;
    // A procedure that is not installed, a call that fails and an answer without rows all end the
    // same way: one error message and ok left false.
    if (!m_in.hasProcedure(kCardProcedure) || !ServerCatalog::instance().call(m_conn, kCardProcedure, {memberId}, &answer)
        || answer.isEmpty()) {
        out.messages << error(QStringLiteral("Inconsistencia al consulta la fecha de vencimiento de la cedula del asociado"), kSystem);
        return out;
    }
    out.ok = true;
    const QString expiry = answer.value(0, QStringLiteral("vencimiento")).toString().trimmed();
    // "1" shows the label and a message, "2" only the label. Other values leave the label hidden,
    // and ok is true in all these cases.
    if (expiry == QLatin1String("1")) {
        out.label = {QStringLiteral("CÉDULA PRÓXIMA A VENCER"), true, Colour::Red};
        out.messages << info(QStringLiteral("Estimado usuario, la cédula del asociado está próxima a vencer."), kSystem);
    } else if (expiry == QLatin1String("2")) {
        out.label = {QStringLiteral("CÉDULA VENCIDA"), true, Colour::Red};
    }
    return out;
}

}  // namespace inquiry
