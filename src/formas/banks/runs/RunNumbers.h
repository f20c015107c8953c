#pragma once
// The numbers a run draws many of inside its one transaction, each counter claimed once:
//   ChequeNumbers  an account's document counter (the cheques' nconseccks unless told:
//                  the renumbering draws the annulments' nconsancks too), for a run that
//                  holds the account's bactasbanc row; the numbers headers of the type
//                  already hold at or above the counter (typed earlier) are skipped
//   EntryNumbers   an entry type's counter (cotipasien.nconsecuti), its row claimed at
//                  start (other writers of the type wait for the run's end); the numbers
//                  entries already hold at or above it are skipped
// Each reads what it skips once at start, hands the numbers out in order, and finish()
// leaves its counter one past the last number drawn (untouched when none was).
#include "services/BankCounters.h"

#include <QSet>
#include <QString>

class Connection;

namespace runs {

class ChequeNumbers {
public:
    bool start(Connection& c, const QString& account, QString* error,
               bankcounters::Counter counter = bankcounters::Counter::Cheques);
    qint64 next();
    bool finish(Connection& c, QString* error);

private:
    bankcounters::Counter m_counter = bankcounters::Counter::Cheques;
    QString m_account;
    qint64 m_next = 0;
    bool m_drawn = false;
    QSet<qint64> m_held;
};

class EntryNumbers {
public:
    bool started() const { return m_started; }
    bool start(Connection& c, const QString& type, QString* error);
    QString next();   // ten digits
    bool finish(Connection& c, QString* error);

private:
    QString m_type;
    qint64 m_next = 0;
    bool m_started = false, m_drawn = false;
    QSet<QString> m_held;
};

}  // namespace runs
