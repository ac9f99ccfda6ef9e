/*
 * Checks the runtime class records of the pages, the browser wrapper, the main dialog and the
 * application: each record's chain of base names, whether it has a factory, IsKindOf along the
 * chain, and what the factory makes. A replaced nothrow operator new lets a case make allocation
 * fail on demand through s_failNothrowNew. Makers travel through data rows as std::function
 * values, which Q_DECLARE_METATYPE allows, and each row builds a fresh object.
 */
#include "app/CExplorer1.h"
#include "app/CVeltraneDlg.h"
#include "app/Globals.h"

#include <QApplication>
#include <QTest>

#include <cstddef>
#include <functional>
#include <memory>
#include <new>

namespace {

// Read only by the operator new below; a case sets it just around the call it wants to fail and
// clears it right after.
bool s_failNothrowNew = false;

} // namespace

// While s_failNothrowNew is set, every allocation that may fail without throwing fails, as it
// does when memory runs out.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (s_failNothrowNew)
        return nullptr;
    try {
        // Other allocations fall through to the throwing form, and its bad_alloc becomes null as
        // the nothrow form requires.
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

using Maker = std::function<std::unique_ptr<CObject>()>;

template <typename T> Maker maker()
{
    // Upcast to unique_ptr<CObject> so rows of different classes share one column type.
    return [] { return std::unique_ptr<CObject>(std::make_unique<T>()); };
}

// The names of the record and of its bases, most derived first.
QStringList chainOf(const CRuntimeClass* record)
{
    QStringList names;
    // The walk ends at the record whose m_pBaseClass is null, CObject's in every row.
    for (const CRuntimeClass* c = record; c; c = c->m_pBaseClass)
        names << QString::fromLatin1(c->m_lpszClassName);
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Maker)

class TestRuntimeClass final : public QObject
{
    Q_OBJECT

private slots:
    void recordsOfTheClasses_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<bool>("factory");

        const QStringList page{"CDialogEx", "CDialog", "CWnd", "CObject"};
        QTest::newRow("CDialog1") << maker<CDialog1>() << QStringList{"CDialog1"} + page << false;
        QTest::newRow("CDialog2") << maker<CDialog2>() << QStringList{"CDialog2"} + page << false;
        QTest::newRow("CDialog3") << maker<CDialog3>() << QStringList{"CDialog3"} + page << false;
        QTest::newRow("CDialog4") << maker<CDialog4>() << QStringList{"CDialog4"} + page << false;
        QTest::newRow("CExplorer1") << maker<CExplorer1>() << QStringList{"CExplorer1", "CWnd", "CObject"} << true;
        // No record of their own: they report their base's.
        QTest::newRow("CVeltraneDlg") << maker<CVeltraneDlg>() << page << false;
        QTest::newRow("CVeltraneApp") << maker<CVeltraneApp>() << QStringList{"CWinApp", "CObject"} << false;
    }

    void recordsOfTheClasses()
    {
        QFETCH(Maker, make);
        QFETCH(QStringList, chain);
        QFETCH(bool, factory);

        const std::unique_ptr<CObject> object = make();
        const CRuntimeClass* record = object->GetRuntimeClass();
        QCOMPARE(chainOf(record), chain);
        // Among these rows only CExplorer1 has a creation function.
        QCOMPARE(record->m_pfnCreateObject != nullptr, factory);
        for (const CRuntimeClass* c = record; c; c = c->m_pBaseClass)
            QVERIFY(object->IsKindOf(c));
        // A class with a factory must not be a CDialog and one without must not be a CExplorer1,
        // so IsKindOf does not accept any record.
        QVERIFY(!object->IsKindOf(factory ? RUNTIME_CLASS(CDialog) : RUNTIME_CLASS(CExplorer1)));
        if (!factory)
            QVERIFY(!record->CreateObject());
    }

    void pagesAreKnownByTheirRecords()
    {
        QCOMPARE(g_dlgEncrypt.GetRuntimeClass(), RUNTIME_CLASS(CDialog1));
        QCOMPARE(g_dlgDecrypt.GetRuntimeClass(), RUNTIME_CLASS(CDialog2));
        QCOMPARE(g_dlgAbout.GetRuntimeClass(), RUNTIME_CLASS(CDialog3));
        QCOMPARE(g_dlgTools.GetRuntimeClass(), RUNTIME_CLASS(CDialog4));
        QVERIFY(!g_dlgEncrypt.IsKindOf(RUNTIME_CLASS(CDialog2)));
        QVERIFY(g_dlgTools.IsKindOf(RUNTIME_CLASS(CDialogEx)));
    }

    void browserFactoryMakesAWindowlessWrapper()
    {
        const std::unique_ptr<CObject> made(RUNTIME_CLASS(CExplorer1)->CreateObject());
        QVERIFY(made);
        QCOMPARE(made->GetRuntimeClass(), RUNTIME_CLASS(CExplorer1));
        auto* explorer = dynamic_cast<CExplorer1*>(made.get());
        QVERIFY(explorer);
        // A made wrapper has no window until it is created.
        QVERIFY(!explorer->GetSafeHwnd());
    }

    void browserFactoryGivesNullWhenMemoryRunsOut()
    {
        // Cleared right after the call and before the check, so the test framework's own
        // allocations are unaffected.
        s_failNothrowNew = true;
        // Called as a static member of CExplorer1 rather than through the record.
        const std::unique_ptr<CObject> made(CExplorer1::CreateObject());
        s_failNothrowNew = false;
        QVERIFY(!made);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestRuntimeClass test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestRuntimeClass.moc"
