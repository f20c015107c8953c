#pragma once
// The member header of the inquiry as a view model: met_asignavalores fills the boxes
// and decides each warning's text, visibility and colour from the member just loaded,
// in its fourteen steps; the screen only mirrors it into Cuadrozoom1 and the labels
// around it, and shows the messages collected, in order. Most warnings belong to one
// client and are switched by the installation's code.
#include "services/Dialogs.h"
#include "services/Installation.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;
class Cursor;

namespace inquiry {

enum class Colour { Normal, Red, Black, Blue };

struct Warning {
    QString text;
    bool visible = false;
    Colour colour = Colour::Normal;
};

struct HeaderView {
    QString id, card, name;
    QDate entryDate;         // prp_dfechainga
    QString division;        // prp_cnombdivis
    Warning arrears;         // lblAtrasado
    bool arrearsShadow = false;   // lblAtrasado2, with the same text and colour
    Warning blocked;         // lbl_bloqueado (0010)
    Warning alert;           // lblcpermalert and LblcpermalerS (0272)
    Warning birthday;        // lblcumplean2 and its shadow lblcumple2
    Warning additionalInfo;  // lblinfoadici
    bool openAdditionalInfo = false;   // 0094: the additional-information window opens
    Warning reaffiliated;    // lblreafiliado (0082)
    Warning technologyYes, technologyNo;   // lbcontrtecnoT / lbcontrtecnoF (0094)
    QString admissionNumber; // lblcboletaing
    Warning signature;       // lblFirmaContr (0272), blinking while timerOn
    bool timerOn = false;
    Warning indebtedness;    // lblendeudamiento (0101)
    QString nps;             // txtnps (0233)
    bool photoShown = false;
    QString photoPath;
    QString photoTip;
    bool completed = false;  // false: a failed read ended the header early (0082)
    // The messages to show, in order.
    QList<Dialogs::Message> messages;
};

// The warning row of met_mensajes: the names of the shown labels from left to right.
QStringList met_mensajes(const HeaderView& v);

// Days from `today` to the birthday in today's year (negative once passed); a 29 February
// birthday counts as 28 February in a year not divisible by 4 (and in one without a
// 29 February). -1 without a date of birth.
int daysToBirthday(const QDate& birth, const QDate& today);
// The birthday warning for those days: 0 " HOY CUMPLEAÑOS", 1 to 7 "CUMPLEAÑOS EN n DÍA(S)".
Warning birthdayWarning(int days);

// The signature warning's colour at one tick of timerFirma; the counter steps, so the
// colours alternate, red first after each load.
Colour signatureTick(int& prp_contatimer);

// Lblcfirmletra of client 0011.
Warning signedContractLabel(const QString& cfirmletra);

// The answer of the identity card's expiry (client 0090).
struct CardExpiry {
    Warning label;           // lblcedvenci
    QList<Dialogs::Message> messages;
    bool ok = false;         // false: the accept sequence ends here
};

class MemberHeader {
public:
    // `crParametr` is CurCRParametr, the credit parameters' row read at opening.
    MemberHeader(Connection& c, Installation in, QDate workingDate, QString memberWord, const Cursor& crParametr);

    // met_asignavalores over the current row of curasociado.
    HeaderView met_asignavalores(const Cursor& curasociado);

    bool met_tieneatraso(const QString& memberId, bool countTransit);
    QString met_tipoatraso(const QString& memberId, bool countTransit);
    // Client 0101: the indebtedness warning, never dividing by weighted savings of 0.
    void met_calculaendeudamiento(const QString& memberId, HeaderView& v);
    // Client 0272: false when the server's answer cannot be read.
    bool met_calcusobregiro(const QString& memberId, HeaderView& v);
    CardExpiry cardExpiry(const QString& memberId);

private:
    QString parameter(const QString& column) const;
    Connection& m_conn;
    Installation m_in;
    QDate m_today;
    QString m_word;
    const Cursor& m_params;
};

}  // namespace inquiry
