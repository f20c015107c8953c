/*
 * Turns a bank document's values and its account's settings into the decisions a save acts on:
 * texts, key, status, funding and whether a journal entry is written. The functions send no
 * statements and keep no state beyond two constant tables, which decideEntry scans. The settings
 * have to be read beforehand, because coverage, newStatus and decideEntry take them as they stand.
 */
#include "BankDocumentRules.h"

#include "services/Installation.h"

namespace bankdocs {

namespace {
constexpr int kPart = 250;
constexpr int kReferenceWidth = 25;
const QString kTitleInconsistency = QStringLiteral("Mensaje de Inconsistencia");
}  // namespace

std::pair<QString, QString> descriptionParts(const QString& description, const QString& beneficiary, bool kept) {
    QString first = description.left(kPart);
    // A CR LF pair ends up as one blank: the carriage return becomes the blank and the line feed
    // is dropped. The cut at 250 comes first, so this part can end up shorter than 250.
    first.replace(u'\r', u' ');
    first.remove(u'\n');
    QString rest = description.mid(kPart).trimmed();
    const QString benef = QStringLiteral(" Beneficiaro: ") + beneficiary.trimmed();
    QString second = kept ? (rest.isEmpty() ? benef : rest) : rest + benef;
    second.remove(u'\n');
    return {first, second.left(kPart)};
}

// The account comes last and so loses characters first: "DEP-1234567, Cta.: " takes 19 of the 25,
// leaving 6 for the account.
QString defaultReference(const QString& type, qint64 number, const QString& account) {
    return (type.trimmed() + u'-' + QString::number(number) + QStringLiteral(", ") + QStringLiteral("Cta.: ")
            + account.trimmed())
        .left(kReferenceWidth);
}

QString documentKey(const QString& account, const QString& type, qint64 number) {
    // The padding never cuts: 123 gets 12 blanks before it, while a number longer than 15 digits
    // would lengthen the key.
    return account.trimmed() + type.trimmed() + QString::number(number).rightJustified(15, u' ');
}

QString newStatus(const QString& type, const AccountSettings& s) {
    if (type == u"CKS") return QStringLiteral("N");
    // A type other than CKS, DEP and NCR is judged by the debit note's flag.
    const QString flag = type == u"DEP" ? s.cemicomdep : type == u"NCR" ? s.cemicomncr : s.cemicomndb;
    return flag.trimmed() == u"S" ? QStringLiteral("N") : QStringLiteral("I");
}

bool bankLineIsDebit(const QString& type) { return type == u"DEP" || type == u"NCR"; }

Coverage coverage(const QString& type, const Decimal& amount, const Decimal& balanceWithout, const AccountSettings& s,
                  const QString& account) {
    Coverage c;
    const Decimal a = amount.rounded(2), balance = balanceWithout.rounded(2);
    // An amount equal to the balance still counts as covered.
    const bool beyondBalance = a > balance;
    c.ctiposaldo = beyondBalance ? QStringLiteral("N") : QStringLiteral("P");
    c.bankAccount = s.ccuentacon.trimmed();
    const bool limited = type == u"CKS" || type == u"NDB";
    // Deposits and credit notes leave here: they can be marked "N" but are never refused and keep
    // the normal account.
    if (!limited || !beyondBalance) return c;
    auto refuse = [&](const QString& text) {
        c.refused = true;
        c.refusal = {text, kTitleInconsistency, Dialogs::Icon::Stop};
        return c;
    };
    // With a balance of 100 and nmontosobr 50, an amount of 150 passes and 150.01 is refused. This
    // test precedes the csobregira one, so the user sees that message only for amounts within the
    // limit.
    if (a > balance + s.nmontosobr.rounded(2))
        return refuse(QStringLiteral("Saldo de la Cuenta no posee contenido para el monto ingresado"));
    if (s.csobregira.trimmed() == u"N") return refuse(QStringLiteral("No se permite sobregirar la cuenta de bancos"));
    if (s.ccuentasob.trimmed().isEmpty())
        return refuse(QStringLiteral("Estimado usuario: no está parametrizada la cuenta contable de sobregiro para la cuenta de banco No: ")
                      + account.trimmed());
    c.bankAccount = s.ccuentasob.trimmed();
    return c;
}

const std::vector<EntryBlocker>& entryBlockers() {
    static const std::vector<EntryBlocker> rows = {
        {&AccountSettings::cgenasicon, "N",
         "ESTE TIPO DE CUENTA NO GENERA ASIENTOS !!!,\nNO SERA POSIBLE GENERAR LOS ASIENTOS CONTABLES RESPECTIVOS"},
        {&AccountSettings::cmanconsec, "N",
         "ESTE TIPO DE ASIENTO NO MANEJA CONSECUTIVOS !!!,\nNO SERA POSIBLE GENERAR LOS ASIENTOS CONTABLES RESPECTIVOS"},
        {&AccountSettings::caplasiban, "S", "ESTE TIPO DE CUENTA GENERARA LOS ASIENTOS EN EL PROCESO DE CIERRE !!!,"},
    };
    return rows;
}

const std::vector<EntryTrigger>& entryTriggers() {
    static const std::vector<EntryTrigger> rows = {
        {"CKS", &AccountSettings::cformconti},
        {"DEP", &AccountSettings::cemicomdep},
        {"NCR", &AccountSettings::cemicomncr},
        {"NDB", &AccountSettings::cemicomndb},
    };
    return rows;
}

EntryDecision decideEntry(const QString& type, const AccountSettings& s, const Installation& in) {
    EntryDecision d;
    // Blockers are all gathered, so the user gets every notice at once; a single one stops the
    // entry, even for client 0409.
    for (const EntryBlocker& b : entryBlockers())
        if ((s.*b.setting).trimmed() == QLatin1String(b.value)) d.notices << QString::fromUtf8(b.notice);
    if (!d.notices.isEmpty()) return d;
    if (type == u"CKS" && in.isClient({"0409"})) {
        d.write = true;
        return d;
    }
    // A type without a row, or a setting that is neither "N" nor a blocker, leaves write false.
    for (const EntryTrigger& t : entryTriggers())
        if (type == QLatin1String(t.type)) d.write = (s.*t.setting).trimmed() == u"N";
    return d;
}

QString entryDescription(const DocumentInput& d, qint64 number) {
    return QStringLiteral("Institucion: ") + d.cnombbanca.trimmed() + QStringLiteral(", Cuenta #. ") + d.cctabancar.trimmed()
           + QStringLiteral(", ") + d.ctipodocum.trimmed() + u'(' + QString::number(number) + QStringLiteral("), Benef.: ")
           + d.cbenefbanc.trimmed() + QStringLiteral(", Moneda: ")
           + (d.currencySign.trimmed() + u' ' + d.currencyName.trimmed()).trimmed() + QStringLiteral(", Nota: ")
           + d.description;
}

// The rate is rounded before it multiplies: 100.00 at 585.126 gives 58513.00, not 58512.60.
Decimal effectiveRate(const Decimal& rate) { return rate.signum() <= 0 ? Decimal(1) : rate.rounded(2); }

Decimal localAmount(const Decimal& amount, const Decimal& rate) { return (amount * effectiveRate(rate)).rounded(2); }

}  // namespace bankdocs
