#pragma once
// The checks of the other modules that the monthly closing runs before it writes
// anything (met_validarcierres): the credit closing, the savings-interest calculation,
// the products closing, the fixed-assets closing, the general closing of the cash desks,
// the certificates closing, the budget update and the memo accounts, in that order; the
// first that answers "stop" ends them. Nothing is written.
//
// A module that lies behind the closing date is reported and its closing screen offered;
// the option is looked up in the user's menu tree and in the menu options, with right 6
// asked first, and opened through the launcher the screen gives (the launcher returns
// once the user has closed the module's screen). The check is then run again, so the
// user sees whether the module caught up. Questions go through Dialogs; the class holds
// no widget.
//
// The credit closing, the products closing and the general closing of the cash desks are
// judged by what their own closing screens write (the closing snapshots of crhprestam and
// dehdeducas, caparametr.dproxcierr) and by nothing else; an installation whose screens
// include no such closing screen can never bring them up to date, so those checks are
// not made there (as none are with the outside system).
#include "db/Cursor.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class Connection;

class MonthlyClosingChecks {
public:
    // Opens the menu option "A" + code and waits until the user closes it; false when
    // it could not be opened (it has said why where the launcher says so).
    using Launcher = std::function<bool(const QString& optionKey)>;
    // Shows the entries of the memo-accounts check (cnumasient, ctipasient, cdesasien,
    // dfechaasie, cstatusasi) on the layout cocieasior.
    using EntriesViewer = std::function<void(const Cursor& entries)>;

    struct Input {
        int periodKind = 1;
        QDateTime closing;          // the date box (its date is taken)
        QDateTime periodStart;      // prp_fechainic (kinds other than 1)
        QDateTime periodEnd;        // prp_fechcierre (kinds other than 1)
        bool utilizadolvamic = false;  // credits, products and cash desks kept outside
    };

    // The answers of met_validarderechoscierre that are not option codes.
    static constexpr const char* kStop = "-111111111";
    static constexpr const char* kGoOn = "-999999999";

    explicit MonthlyClosingChecks(Connection& c);
    void setLauncher(Launcher l) { m_launch = std::move(l); }
    void setEntriesViewer(EntriesViewer v) { m_view = std::move(v); }
    // Whether the installation has a module's closing screen, by its form name; by
    // default the registered screens say.
    using ScreenKnown = std::function<bool(const QString& screen)>;
    void setScreenKnown(ScreenKnown known) { m_screenKnown = std::move(known); }

    // True when the closing may go on.
    bool met_validarcierres(const Input& in);

    // The checks, each true = go on.
    bool met_validarcierrecredito();
    bool met_validarcalculointereses();
    bool met_validarcierreproductos();
    bool met_validarcierreactivos();
    bool met_validarcierrecajas();
    bool met_validarcierrecertificados();
    bool met_validaractualizarpresupuesto();
    bool met_validarcuentasdeorden();

    // The option code of the closing screen when the user may run it, or kStop / kGoOn as
    // the user chose after the refusal.
    QString met_validarderechoscierre(const QString& screen, const QString& closingName);

    // The statement of the memo-accounts check (for the clipboard of the screen).
    static QString memoAccountsStatement();

private:
    // How a module check continues after reading.
    enum class Outcome { GoOn, Message, Warning };
    struct Reading {
        Outcome outcome = Outcome::GoOn;
        QString text;
    };
    struct Module {
        const char* title;
        const char* screen;
        const char* closingName;
        const char* words;          // W of "Hubo Problemas para llamar al Formulario del "
        const char* offer;          // the offer's question
        // What the check reads is written by the module's closing screen alone (its
        // snapshots, its next closing date): without that screen the check is not made.
        bool keptByItsScreen = false;
    };
    using Reader = std::function<Reading()>;

    bool moduleCheck(const Module& m, const Reader& read);
    bool continueQuestion(const QString& text, const QString& title);
    Reading snapshotReading(const QString& table, const QString& word);
    Reading behindReading(const QDateTime& date, const QString& inMonth, const QString& before, const QString& suggestion);
    QString days(const QDateTime& date) const;
    QDateTime closingMidnight() const { return QDateTime(m_closing, QTime(0, 0)); }
    QDateTime monthStartMidnight() const { return QDateTime(m_monthStart, QTime(0, 0)); }

    Connection& m_c;
    Launcher m_launch;
    EntriesViewer m_view;
    ScreenKnown m_screenKnown;
    Input m_in;
    QDate m_closing;
    QDate m_monthStart;
};
