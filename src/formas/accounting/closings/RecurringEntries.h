#pragma once
// The copy of the recurring journal entries at the monthly closing (met_genasienrec),
// inside the caller's transaction, which it never opens nor commits: a result that is not
// ok means the caller must roll back.
//
// The application date is the day after the closing date; the period of application is
// its month and year ("MMyyyy") for monthly periods, empty otherwise. Every recurring
// entry (coasifijos) of that period is copied, through JournalEntryWriter, into a new
// unposted entry of the model's type, numbered from the type's counter and dated the
// application date at the time of writing, with the model's lines (from the line table of
// the model's status). The recurring entry then records the application and, while its
// last period lies ahead, moves on by its number of months; the row is claimed by the
// period it was read with, so two closings cannot apply it twice.
#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

class RecurringEntries {
public:
    struct Input {
        QDate closingDate;       // the date box of the closing
        int ntipoperio = 1;      // velnor.ntipoperio
    };
    struct Result {
        bool ok = false;
        QString message;         // the failing step's message, shown with title() and a stop icon
        QStringList written;     // "type number" of each copy, in the order written
    };

    // "Mensaje del sistema".
    static QString title();
    // The period of application of a date: month in two digits and year in four.
    static QString periodOf(const QDate& date);
    // Periods compared by year, then month; an empty period comes before any other.
    static bool periodBefore(const QString& a, const QString& b);

    explicit RecurringEntries(Connection& c) : m_c(c) {}

    Result apply(const Input& in);

private:
    Connection& m_c;
};
