#pragma once
// The reads of the bank-movements screen, as a plain class over the shared connection:
// what the opening asks, the banks and accounts a user may choose, the navigation
// filter, the document's account row, its lines (one joined read with each account's
// description and the bank-line mark), the beneficiary's bank account, the creation and
// modification names of the information form and the documents the search offers. Every
// value is a bound parameter; every list and search stays within the user's AccountScope.
// A read that fails answers false with the connection's error set.
#include "MovementRules.h"

#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/SqlFilter.h"
#include "services/AccountScope.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>

namespace movements {

// The navigation filter of statements on baencadocu: the user's accounts while the
// restriction is on; for installation 0381 then also no "CPG" or "CPA" document.
SqlFilter navigationFilter(const AccountScope& scope, const Installation& in);

class MovementReads {
public:
    MovementReads(Connection& c, AccountScope scope) : m_c(c), m_scope(std::move(scope)) {}
    const AccountScope& scope() const { return m_scope; }

    // curmonedas_0003: descri (sign, a blank, the description) and ccodmoneda.
    bool currencies(Cursor* out);
    // Whether bactasusua holds any row at all.
    bool anyAccountPerUser(bool* any);
    // curcocentcdep: the cost centres usable in banks.
    bool costCentres(Cursor* out);
    // Whether codistcdep1 has a row with a centre and cmodifbanc "S".
    bool costCentreForBanks(bool* any);
    // The accounting parameters into the answers.
    bool accountingParameters(OpeningAnswers* a);

    // curinstban: the banks with an account in scope (for a new document, an account that
    // uses requests), by name: cnombbanca, ccodibanca, cescogeban, cctabancar.
    bool banks(Cursor* out, bool forNewDocument = false);
    // The default bank of a list as read by banks(): the last marked one; -1 for none.
    static int defaultBankRow(const Cursor& banks);
    // curctasban at opening: the bank's accounts in scope, by account.
    bool accountsOfBank(const QString& bank, Cursor* out);
    // curctasban while a document is shown: its account row (with its bank); false also
    // when the account does not exist (out then has no row).
    bool accountRow(const QString& account, Cursor* out);

    // Whether the document's account lies within the scope.
    bool inScope(const QString& account) const { return !m_scope.isOn() || m_scope.includes(account); }

    // The lines of a document in the order stored, each with its account's description
    // and whether it is the bank account's own ledger line.
    bool lines(const QString& account, const QString& type, qint64 number, std::vector<ShownLine>* out);
    // gesegurban.cordengene ("" without a row).
    bool lineOrderSwitch(QString* out);
    // gesegurban's cocultsald, cligaasoci, cagrectaas; found false without a row.
    struct Security {
        bool found = false;
        QString cocultsald, cligaasoci, cagrectaas;
    };
    bool security(Security* out);
    // The batch of a debit note included in a transfer file; 0 when none.
    bool batch(const QString& account, const QString& type, qint64 number, qint64* out);
    // The bank reference of the document; empty when none.
    bool bankReference(const QString& bank, const QString& account, qint64 number, const QString& type, QString* out);

    // The beneficiary's default bank account (met_cargacuent). Kind "1": the member's
    // default account, or the document's client's when baencdoccl names one; kind "2":
    // the supplier's. `message` holds what the user is told (empty for nothing); false
    // when the box keeps its value.
    struct Account {
        QString text;
        QString message, title;
        bool warning = false;
    };
    bool beneficiaryAccount(const QString& id, const QString& kind, const QString& account, const QString& type,
                            qint64 number, bool haveDocument, Account* out);

    // FrmInforma: the names of the creator, the modifier and the applier of a document
    // (empty without a user row) with their dates.
    struct Information {
        QString createdBy, modifiedBy, appliedBy;
        QDateTime created, modified, applied;
    };
    bool information(const QString& account, const QString& type, qint64 number, Information* out);

    // The documents the search offers, within `filter` (the caller's navigation filter),
    // by account, type, number, date range and beneficiary (each empty for any), in key
    // order: cctabancar, ctipodocum, nnumdocume, dfecha, nmontomovi, cbenefbanc,
    // cstatusmov. At most `limit` rows.
    struct Criteria {
        QString account, type;
        qint64 number = 0;
        QDate from, to;
        QString beneficiary;
    };
    bool searchDocuments(const SqlFilter& filter, const Criteria& criteria, Cursor* out, int limit = 500);

    // The name of a user (geadminusu.cnomusuari); empty when none.
    bool userName(const QString& user, QString* out);

private:
    Connection& m_c;
    AccountScope m_scope;
};

}  // namespace movements
