#include "BankAccount.h"
#include "Cooperative.h"

#include "formas/banks/requests/PaymentRequestSave.h"
#include "formas/banks/runs/RequestsToCheques.h"
#include "services/AccountCode.h"
#include "services/Installation.h"

#include <QDateTime>

namespace year {

namespace {
const QString kBankName = QStringLiteral("Banco Nacional");
}  // namespace

QString BankAccount::found(const Decimal& opening) {
    const std::pair<const char*, Params> rows[] = {
        {"INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban, ccodformba) VALUES ('01', ?, 'S', 'TRF01')"
         " ON CONFLICT (ccodibanca) DO NOTHING",
         {kBankName}},
        {"INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, cbenefbanc, cctabcacom, ccuentacon, nsaldactu, nsaldtran,"
         " nconseorde, nconseccks, ctipasient, cformconti, cgenasicon, caplasiban, ccontorden, csobregira, nmontosobr)"
         " VALUES ('01', ?, '001', 'Asociación', ?, ?, ?, 0, 1, 1, 'CHQ', 'N', 'S', 'N', 'S', 'N', 0)",
         {m_code, QStringLiteral("CR") + m_code, m_ledger, opening}},
        {"INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 1)"
         " ON CONFLICT (ctipasient) DO NOTHING",
         {}},
    };
    for (const auto& [sql, params] : rows)
        if (!m_c.exec(QString::fromUtf8(sql), params))
            return m_c.lastError() + QStringLiteral(" (") + QString::fromUtf8(sql).left(50) + u')';
    return {};
}

QString BankAccount::request(const QDate& day, const Decimal& amount, qint64* number) {
    requests::PaymentRequestInput in;
    in.header.cctabancar = m_code;
    in.header.nnumdocume = m_c.scalar(QStringLiteral("SELECT nconseorde FROM bactasbanc WHERE cctabancar = ?"), {m_code}).toInt();
    in.header.cbenefbanc = QStringLiteral("LIBRERIA CENTRAL");
    in.header.nmontomovi = amount;
    in.header.description = QStringLiteral("Compra de papelería");
    in.header.user = kUser;
    in.header.cautorizar = QStringLiteral("S");
    in.movementDate = in.liquidationDate = in.workingDate = day;
    bankdocs::DocumentLine bank, supplies;
    bank.ccuentacon = accountcode::unmasked(m_ledger);
    bank.nmontohabe = amount;
    bank.cdetalleli = QStringLiteral("Pago a proveedor");
    supplies.ccuentacon = accountcode::unmasked(kSupplies);
    supplies.nmontodebe = amount;
    supplies.cdocurefer = QStringLiteral("FAC-%1").arg(day.toString(QStringLiteral("yyyyMMdd")));
    supplies.cdetalleli = QStringLiteral("Papelería");
    in.lines = {bank, supplies};
    const auto r = requests::PaymentRequestSave(m_c, Installation::fixed({})).save(in);
    QStringList said;
    for (const auto& m : r.messages) said << m.text;
    if (number) *number = r.nnumdocume;
    return r.ok ? QString() : said.join(QStringLiteral(" | "));
}

QString BankAccount::cheques(const QDate& day, const std::vector<qint64>& requests) {
    runs::ChequeRunInput in;
    in.cctabancar = m_code;
    in.cnombbanca = kBankName;
    for (qint64 n : requests) in.requests.push_back({n, Decimal()});
    in.user = kUser;
    in.workingDate = day;
    const runs::ChequeRun r = runs::RequestsToCheques(m_c, Installation::fixed({})).run(in);
    return r.ok ? QString() : r.message;
}

}  // namespace year
