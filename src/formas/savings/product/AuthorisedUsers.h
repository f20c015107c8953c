#pragma once
// The users authorised to lower a member's quota of a product (client 0008, product
// "0013"): the rows of dcfpusauto. cargar_usuarios fills the list the product screen's
// grid shows; AuthorisedUsersEdit is what the dialog dcfpautous maintains: the list
// read, users added and removed, and the save, which only a user with the modify right
// on the product screen's option may make, in one transaction, auditing every grant and
// revocation.
#include "db/Cursor.h"

#include <QString>
#include <QStringList>

namespace authorised_users {

inline const QString kTable = QStringLiteral("dcfpusauto");
inline const QString kProduct = QStringLiteral("0013");

// cur_usuariosautori: one row per authorised user (codigo, nombre), both trimmed, an
// unknown user with an empty name. False when the product's users cannot be read: the
// list is then left without columns or rows.
bool cargar_usuarios(const QString& code, Cursor& list);

}  // namespace authorised_users

class AuthorisedUsersEdit {
public:
    // `option`: the product screen's option, whose modify right (3) the save asks.
    AuthorisedUsersEdit(QString product, QString option) : m_product(std::move(product)), m_option(std::move(option)) {}

    // The product's users as stored; false when they cannot be read.
    bool load();
    const Cursor& users() const { return m_users; }   // codigo, nombre
    // The users of geadminusu not in the list (ccodigousu, cnomusuari), by name.
    Cursor candidates() const;

    // Changes in memory; false when the user is already there / not there.
    bool add(const QString& user, const QString& name);
    bool remove(const QString& user);
    bool changed() const;

    enum class Saved { Done, NoRight, Failed };
    // Writes the changes in one transaction with an audit line per grant ("1") and
    // revocation ("3"); `why` takes the failure's text. Without the right nothing is
    // written and the refusal is audited.
    Saved save(QString* why = nullptr);
    static QString refusalText();

private:
    QStringList codes() const;

    QString m_product;
    QString m_option;
    QStringList m_stored;
    Cursor m_users;
};
