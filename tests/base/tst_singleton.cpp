#include "base/singleton.h"
#include "base/internal_error.h"

#include "test_main.h"

#include <type_traits>

namespace {

int constructions = 0;

class Counted : public Singleton<Counted>
{
    friend class Singleton<Counted>;
    Counted() { ++constructions; }

public:
    int value = 0;
};

} // namespace

static_assert(!std::is_copy_constructible_v<Counted>);
static_assert(!std::is_copy_assignable_v<Counted>);
static_assert(std::is_base_of_v<std::logic_error, internal_error>);

class TestSingleton : public QObject
{
    Q_OBJECT

private slots:
    void builtOnFirstUseOnly()
    {
        QCOMPARE(constructions, 0);
        Counted* first = Singleton<Counted>::instance();
        QCOMPARE(constructions, 1);
        first->value = 42;
        QCOMPARE(Singleton<Counted>::instance(), first);
        QCOMPARE(Counted::instance()->value, 42);
        QCOMPARE(constructions, 1);
    }

    void internalErrorKeepsItsText()
    {
        try {
            throw internal_error("table 7 has no seat 5");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("table 7 has no seat 5"));
        }
    }
};

MAHJONG_TEST_MAIN_CORE(TestSingleton)
#include "tst_singleton.moc"
