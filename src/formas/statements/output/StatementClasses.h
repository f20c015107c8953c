#pragma once
// The statement classes: estctadet5, estctadet5mp, estctadet6 and estctares3, built into
// the program and chosen by the member parameters' crepcorreo, whose five names form a
// closed registry. A name outside it is refused; no code is loaded at run time. Each
// object receives its parameters as a typed struct of the document's shape.
#include "formas/statements/gathering/MemberStatement.h"
#include "office/MailSender.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace statements {

// The full shape (met_estctadet5), in the document's order.
struct FullParams {
    QString cidasociad;           // the member being emitted
    QDate dfechainic, dfechafina; // the movement range
    QString ccoddeducc, ccodigrupo, ccodigolin, ccodiclasi;
    QDate dfeccierre;             // the chosen closing (null: none)
    bool limpresora = true;       // printing (e-mail delivery clear)
    QString cemail;
    bool lenlinea = true;
    QString cgruporapi;
    QString csqlstring;
    bool lprodsaldo = false, lcredsaldo = false;
    QString cimpresora;           // the chosen printer; empty when e-mailing
    QString cnomusuari;
    bool lbeneficio = false, ldisponibl = false;
    QString ccomentari;
    bool lsend = false;           // the last member of the run
    bool lfianzas = false;
    bool lsmtp = false;
    bool lbloquearc = false;
    bool lpromoneda = false;
    int nnumrep = 7;              // 7, 19 or 40
};

// "Detallado 6": the first 23 columns of the full shape.
struct Detail6Params {
    QString cidasociad;
    QDate dfechainic, dfechafina;
    QString ccoddeducc, ccodigrupo, ccodigolin, ccodiclasi;
    QDate dfeccierre;
    bool limpresora = false;
    QString cemail;
    bool lenlinea = true;
    QString cgruporapi;
    QString csqlstring;
    bool lprodsaldo = false, lcredsaldo = false;
    QString cimpresora;
    QString cnomusuari;
    bool lbeneficio = false, ldisponibl = false;
    QString ccomentari;
    bool lsend = true;
    bool lfianzas = false;
    bool lsmtp = false;
};

// The short shape (met_estctar3, met_estctapdf).
struct ShortParams {
    QString cemail;
    QString csqlstring;
    bool lsend = true;
    bool lsmtp = true;
    QString ccomentari;
};

enum class StatementClassName { estctadet5, estctadet5mp, estctadet6, estctares3 };

// The name as the member parameters store it ("PRGESTCTA5" when empty), lower case.
QString procedureFileName(const QString& crepcorreo);
// True when the file is one of the five and holds the class.
bool statementClassKnown(const QString& procedureFile, StatementClassName cls);
// The refusal shown for an unknown file (ours, after the system's own line).
QString unknownClassFileMessage(const QString& procedureFile);

// estctares3: sends a member's PDF by SMTP through the sender's settings (the channel the
// screen hands over), on the run's session when it is given one (its connection kept from
// member to member), else on a connection of its own. The subject and body are the caller's.
class estctares3 {
public:
    explicit estctares3(office::MailSettings settings, office::MailSession* session = nullptr)
        : m_settings(std::move(settings)), m_session(session) {}
    QString cremitente;           // the association's name
    QString ccorreoelectronico;   // the association's address
    // `attachment` is the PDF's name inside the settings' attachment folder.
    office::MailResult ejecutar(const ShortParams& p, const QString& attachment, const QString& subject,
                                const QString& body, const QString& secondAddress = {}) const;
    // The message ejecutar sends.
    static office::MailMessage message(const ShortParams& p, const QString& attachment, const QString& subject,
                                       const QString& body, const QString& secondAddress = {});

private:
    office::MailSettings m_settings;
    office::MailSession* m_session;
};

// The printing classes of "Detallado 5" (estctadet5, estctadet5mp: the half page) and
// "Detallado 6" (estctadet6): each prints one member's statement, as the gathering made
// it, on the printer of the parameters with its own layout. False with `mensaje` set.
class DetailPrinter {
public:
    explicit DetailPrinter(StatementClassName cls) : m_cls(cls) {}
    QString mensaje;
    QString layout() const;
    // Prints the member's statement at once on `printer`.
    bool print(const MemberStatement& m, const QString& printer, const QString& comment, bool bankAccounts);
    // The PDF of the statement (the e-mail of "Detallado 5").
    bool writePdf(const MemberStatement& m, const QString& path, const QString& comment, bool bankAccounts);

private:
    StatementClassName m_cls;
};

class estctadet5 : public DetailPrinter {
public:
    estctadet5() : DetailPrinter(StatementClassName::estctadet5) {}
};
class estctadet5mp : public DetailPrinter {
public:
    estctadet5mp() : DetailPrinter(StatementClassName::estctadet5mp) {}
};

class estctadet6 : public DetailPrinter {
public:
    estctadet6() : DetailPrinter(StatementClassName::estctadet6) {}
    bool init(const Detail6Params& p) {
        m_params = p;
        return true;
    }
    // Prints the member init() named.
    bool ejecutar(const MemberStatement& m) { return print(m, m_params.cimpresora, m_params.ccomentari, false); }

private:
    Detail6Params m_params;
};

}  // namespace statements
