/*
 * Checks the lines of the statement grid, writes them to baestabanc and deletes single ones. save
 * runs checkLines before it touches the database, then makes its writes in one transaction on m_c,
 * so the whole set is stored or none of it. Include mode inserts the lines without a registration
 * number; otherwise the lines marked changed are updated. A database error inside save or remove
 * ends in its local failed step, which logs, rolls back and builds the answer, while a duplicate
 * rolls back without logging.
 */
#include "StatementLinesSave.h"

#include "core/Dates.h"
#include "db/Connection.h"
#include "db/RowClaim.h"
#include "services/ErrorLog.h"

namespace reconciliation {

namespace {

const QString kChecking = QStringLiteral("Validando...");
const QString kInforming = QStringLiteral("Informando...");
using Icon = Dialogs::Icon;

bool writes(const SaveInput& in, const StatementLine& l) {
    return in.mode == Mode::Include ? l.nconseregi == 0 : l.changed;
}

}  // namespace

const QString StatementLinesSave::kSaved = QStringLiteral("Los datos han sido guardados satisfactoriamente");
const QString StatementLinesSave::kNotSaved = QStringLiteral("Los datos no pudieron ser salvados.");

// Such lines skip the checks and the writing. A proposed date on a line not marked changed counts
// as no date; once the line is marked, the same date makes it a real line, and its number 0 is
// then refused. The type is not weighed, since it is proposed too.
bool StatementLine::isUntouched() const {
    // A date the screen proposed (the last one typed) is no typing of the user's.
    const bool noDate = date.isNull() || dates::isEmptyDate(date) || !changed;
    return nconseregi == 0 && noDate && number == 0 && amount.isZero() && description.trimmed().isEmpty();
}

SaveResult StatementLinesSave::checkLines(const SaveInput& in) {
    SaveResult r;
    auto refuse = [&](SaveResult::Outcome o, int line, const QString& text) {
        r.outcome = o;
        r.line = line;
        r.messages.push_back({text, kChecking, Icon::Information});
        return r;
    };
    const int n = int(in.lines.size());
    for (int i = 0; i < n; ++i) {
        const StatementLine& l = in.lines[size_t(i)];
        if (l.isUntouched()) continue;
        if (l.type.trimmed().isEmpty())
            return refuse(SaveResult::Outcome::EmptyType, i, QStringLiteral("El tipo de documento no puede quedar vacio, favor verificar"));
    }
    for (int i = 0; i < n; ++i) {
        const StatementLine& l = in.lines[size_t(i)];
        if (l.isUntouched() || !writes(in, l)) continue;
        if (l.number <= 0 || l.amount <= Decimal())
            return refuse(SaveResult::Outcome::BadLine, i,
                          QStringLiteral("La línea %1 no tiene número de documento o su monto no es mayor a 0; corríjala antes de salvar.")
                              .arg(i + 1));
    }
    r.outcome = SaveResult::Outcome::Saved;
    return r;
}

SaveResult StatementLinesSave::save(const SaveInput& in) {
    SaveResult r = checkLines(in);
    if (!r.ok()) return r;
    // One entry per input line, in the same order: the known numbers now, those of inserted lines
    // as the database gives them.
    r.registrations.assign(in.lines.size(), 0);
    for (size_t i = 0; i < in.lines.size(); ++i) {
        r.registrations[i] = in.lines[i].nconseregi;
        if (in.lines[i].isUntouched()) r.dropped.push_back(int(i));
    }
    const QString account = in.account.trimmed();
    auto failed = [&] {
        // Logged first, while the connection still holds the error that a rollback might replace.
        // After a failed begin there is no transaction to roll back.
        errorlog::recordLast(in.screen, m_c);
        if (m_c.inTransaction()) m_c.rollback();
        SaveResult f;
        f.outcome = SaveResult::Outcome::Failed;
        f.messages.push_back({kNotSaved, kInforming, Icon::Information});
        return f;
    };
    // No transaction is open yet and the database has reported nothing, so this leaves without log
    // or rollback.
    if (account.isEmpty() || !in.shown.isSetUp()) {
        SaveResult f;
        f.outcome = SaveResult::Outcome::Failed;
        f.messages.push_back({kNotSaved, kInforming, Icon::Information});
        return f;
    }

    if (!m_c.begin()) return failed();
    // The account's row first: saves of one account take turns from here on.
    Cursor locked;
    if (!m_c.exec(QStringLiteral("SELECT a.cctabancar FROM bactasbanc a WHERE a.cctabancar = ?") + rowclaim::forUpdateOf(m_c, QStringLiteral("a")),
                  {account}, &locked))
        return failed();
    if (locked.isEmpty()) {
        // Finding no row is not a database error, so one is set for failed to log.
        m_c.setLastError(QStringLiteral("La cuenta bancaria %1 no existe").arg(account), true);
        return failed();
    }

    for (size_t i = 0; i < in.lines.size(); ++i) {
        const StatementLine& l = in.lines[i];
        if (l.isUntouched() || !writes(in, l)) continue;
        const QString type = l.type.trimmed();
        bool duplicated = false;
        if (in.validateDocuments && in.mode == Mode::Include) {
            Cursor probe;
            // Rows inserted earlier in this loop are visible to their own transaction, so two new
            // lines CKS 120 are caught at the second one.
            if (!m_c.exec(QStringLiteral("SELECT 1 FROM baestabanc WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ? LIMIT 1"),
                          {account, type, l.number}, &probe))
                return failed();
            duplicated = !probe.isEmpty();
        } else if (in.validateDocuments) {
            // The line's own entry in the snapshot is passed over by position, or it would clash
            // with itself whenever its type and number stay the same. A position below 0 falls
            // back to the index.
            const int position = l.position >= 0 ? l.position : int(i);
            for (const SnapshotLine& s : in.snapshot)
                if (s.position != position && s.number == l.number && s.type.trimmed() == type) duplicated = true;
        }
        if (duplicated) {
            // Takes back the lines this loop has already inserted or updated; the new result
            // therefore carries no registration numbers.
            m_c.rollback();
            SaveResult d;
            d.outcome = SaveResult::Outcome::Duplicate;
            d.line = int(i);
            d.dropped = r.dropped;
            d.messages.push_back({QStringLiteral("El documento %1 %2 está duplicado").arg(type).arg(l.number), QStringLiteral("Validando"),
                                  Icon::Exclamation});
            d.messages.push_back({QStringLiteral("Los datos no pudieron ser salvados.Existen Datos Duplicados "), kInforming, Icon::Information});
            return d;
        }
        const QDateTime date(l.date, QTime(0, 0));
        const QString description = l.description.trimmed();
        if (in.mode == Mode::Include) {
            Cursor inserted;
            // RETURNING gives the caller the new registration number, so getting no row back is a
            // failure even if the statement ran. The document date is stored at midnight, the
            // inclusion date with the time of day.
            if (!m_c.exec(QStringLiteral("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, nigualadoc,"
                                         " ccontadorr, cstatusmov, cdescripci, nmesconcil, nanoconcil, dfechaincl)"
                                         " VALUES (?, ?, ?, ?, ?, 0, '', ?, ?, ?, ?, ?) RETURNING nconseregi"),
                          {account, type, l.number, l.amount, date, QStringLiteral("N"), description, in.shown.month, in.shown.year,
                           QDateTime(in.workingDate, in.timeOfDay)},
                          &inserted) ||
                inserted.isEmpty())
                return failed();
            r.registrations[i] = inserted.value(0, 0).toInt();
        } else {
            // The month and year stored at insertion are left as they are.
            if (!m_c.exec(QStringLiteral("UPDATE baestabanc SET ctipodocum = ?, nnumdocume = ?, nmontomovi = ?, dfechacrea = ?,"
                                         " ccontadorr = '', cdescripci = ? WHERE cctabancar = ? AND nconseregi = ?"),
                          {type, l.number, l.amount, date, description, account, l.nconseregi}))
                return failed();
            // A line another workstation deleted meanwhile is not silently skipped.
            if (m_c.rowsAffected() != 1) {
                m_c.setLastError(QStringLiteral("La línea %1 ya no existe").arg(l.nconseregi), true);
                return failed();
            }
        }
    }
    if (!m_c.commit()) return failed();
    r.outcome = SaveResult::Outcome::Saved;
    r.messages.push_back({kSaved, kInforming, Icon::Information});
    return r;
}

DeleteResult StatementLinesSave::remove(const QString& account, qint64 nconseregi, const QString& screen) {
    DeleteResult r;
    auto failed = [&] {
        errorlog::recordLast(screen, m_c);
        // Also reached before begin, when the account is empty, hence the test.
        if (m_c.inTransaction()) m_c.rollback();
        r.ok = false;
        r.message = {QStringLiteral("Se produjo un error al intentar eliminar permanentemente el registro."), kInforming, Icon::Information};
        return r;
    };
    if (account.trimmed().isEmpty()) return failed();
    if (!m_c.begin()) return failed();
    // The account is part of the condition, so a number registered under another account is not
    // deleted.
    if (!m_c.exec(QStringLiteral("DELETE FROM baestabanc WHERE cctabancar = ? AND nconseregi = ?"), {account.trimmed(), nconseregi}))
        return failed();
    if (!m_c.commit()) return failed();
    r.ok = true;
    r.message = {QStringLiteral("El registro ha sido eliminado permanentemente."), kInforming, Icon::Information};
    return r;
}

}  // namespace reconciliation
