#pragma once
// met_agrcampo: the period figures of each member's statement lines, after the line
// adjustments and before the hand-off: the deposits, withdrawals, interest, commission
// and previous balance of every product (by the format's and installation's
// computation), the credits' figures (CreditFigures), and in the summarised formats the
// statement reduced to one summary row per product and credit.
//
// What the figures read is read once per block of members: the movement sums of the
// window grouped by instance, origin and operator (not for the summarised formats, whose
// summary rows walk the lines), the closing snapshots where a
// computation needs them; the product catalogue and the closings once a run. A failed
// read ends the run with "Inconsistencia al seleccionar datos" (title "Mensaje de
// Inconsistencia"): no member is emitted with zero or partial figures.
#include "CreditFigures.h"
#include "FigureRules.h"
#include "InstanceKey.h"
#include "MemberStatement.h"
#include "RunOptions.h"

#include <QHash>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Connection;

namespace statements {

class StatementRates;

class PeriodFigures {
public:
    using Message = std::function<void(const QString& text, const QString& title)>;

    PeriodFigures(Connection& c, const RunOptions& options, StatementRates& rates, Message message);
    // The closings "Emitir desde el cierre anterior" starts from (curCierre); read with
    // met_llenacierre on the first need when not given.
    void setClosings(std::vector<QDate> closings) { m_closings = std::move(closings); }

    // The reads of a block whose members have lines; false (the message shown) ends the run.
    bool startBlock(const QStringList& ids, const std::map<QString, std::vector<StatementLine>>& lines);
    using Read = std::pair<QString, Params>;
    // The statements startBlock() sends for the block, in its order (text and values), when
    // none needs another's answer first (the closings of "Emitir desde el cierre anterior"
    // once read); none otherwise, and for a block without product or loan lines.
    // startBlock() right after it, for the same members and lines (the same objects,
    // unchanged), takes the lines as this found them instead of walking them again.
    std::vector<Read> blockReads(const QStringList& ids, const std::map<QString, std::vector<StatementLine>>& lines);
    // Those of them that need no line, sent before the block's lines are made: the window's
    // movement sums and snapshots of every member of the block, as startBlock() reads them
    // when every member has a product line (the usual block). blockReads() then leaves them
    // out; a block with a member without one makes its own, and these are not taken.
    std::vector<Read> readsBeforeLines(const QStringList& ids);
    // In movement mode, the credits' read of the block's loans as its sections read them
    // (`operations`, each trimmed), made before the lines are: startBlock() takes it when
    // every loan line's operation is among them (keeping the rows of those alone), and
    // blockReads() then leaves the credits' read out. The other modes send it with
    // blockReads(): none here.
    std::vector<Read> readsForLoans(const QStringList& ids, QStringList operations);
    // The member's figures; false (the message shown) ends the run.
    bool figures(MemberStatement& member);

private:
    struct Product {
        QString currency, currencyName, capitalises;
    };
    struct Snapshot {
        QDate day;
        Decimal principal, interest;
    };
    // The message, with the engine's text after a failed read; answers false.
    bool fail(bool engine = true);
    // The members of a block with product lines, those with loan lines and their loans'
    // operations (sorted).
    struct BlockLines {
        QStringList products, credits, operations;
    };
    static BlockLines blockLines(const QStringList& ids, const std::map<QString, std::vector<StatementLine>>& lines);
    // blockLines() of the block, taken from blockReads() when it walked the same lines.
    BlockLines linesOf(const QStringList& ids, const std::map<QString, std::vector<StatementLine>>& lines);
    // Whether the credits' read readsForLoans() made for the block answers its lines' loans.
    bool loansReadFor(const QStringList& ids, const BlockLines& b) const;
    std::vector<Read> productReads() const;
    std::optional<Read> movementsRead(const QStringList& ids, const FigureWindow& window) const;
    std::optional<Read> snapshotsRead(const QStringList& ids, const FigureWindow& window) const;
    bool readProducts();
    bool readMovements(const QStringList& ids);
    bool readSnapshots(const QStringList& ids);
    // The factor of a product's amounts; none when a conversion failed (its message shown).
    std::optional<Decimal> factorOf(const QString& product);
    bool productFigures(MemberStatement& member, std::vector<StatementLine>& summaries);

    Connection& m_conn;
    const RunOptions& m_opt;
    StatementRates& m_rates;
    Message m_message;
    CreditFigures m_credits;
    ProductComputation m_kind;
    std::optional<std::vector<QDate>> m_closings;
    std::optional<FigureWindow> m_window;
    std::optional<QHash<QString, Product>> m_products;   // by code, once a run
    QString m_localCurrency;                              // coparametr.cmonelocal (computation E)
    QHash<InstanceKey, std::vector<MovementSum>> m_movements; // by instance, unconverted
    QHash<InstanceKey, std::vector<Snapshot>> m_snapshots;    // the same, newest first
    bool m_blockRead = false;
    QStringList m_readBeforeLines;   // the block's members readsBeforeLines() read for
    struct LoansRead {
        QStringList ids, operations;   // the operations sorted, each once
    };
    std::optional<LoansRead> m_loansRead;   // readsForLoans()'s of the block
    // What blockReads() found of the block's lines, for startBlock() after it.
    struct LinesFound {
        QStringList ids;
        const std::map<QString, std::vector<StatementLine>>* lines;
        BlockLines found;
    };
    std::optional<LinesFound> m_linesFound;
    // The window once made, or one that needs no read of the closings.
    std::optional<FigureWindow> knownWindow() const;
};

}  // namespace statements
