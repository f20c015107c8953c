#pragma once
// A member's product instance as a hash key: the member, the product and the instance
// number, each without surrounding blanks, kept apart. Building one shares the texts
// (none is joined into a new text), so a lookup per line allocates nothing.
#include <QHashFunctions>
#include <QString>

namespace statements {

struct InstanceKey {
    InstanceKey(const QString& member, const QString& product, const QString& instance)
        : member(member.trimmed()), product(product.trimmed()), instance(instance.trimmed()) {}
    bool operator==(const InstanceKey&) const = default;

    QString member, product, instance;
};

inline size_t qHash(const InstanceKey& k, size_t seed = 0) { return qHashMulti(seed, k.member, k.product, k.instance); }

}  // namespace statements
