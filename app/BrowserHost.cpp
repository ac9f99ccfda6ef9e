#include "app/BrowserHost.h"

#include "app/BrowserModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QOpenGLContext>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>
#include <dlfcn.h>
#include <elf.h>

// Qt's own slot for the OpenGL context that Qt WebEngine shares its pictures through; Qt exports it for its
// modules without a public header. QApplication fills it only when asked before it starts, which would load
// OpenGL before the first window could appear.
void qt_gl_set_global_share_context(QOpenGLContext* context);
QOpenGLContext* qt_gl_global_share_context();

namespace {

void deleteShareContext()
{
    delete qt_gl_global_share_context();
    qt_gl_set_global_share_context(nullptr);
}

// Qt WebEngine looks for the shared context as its libraries are opened, and without one it fails as it starts,
// although it draws without OpenGL here. Making it loads the OpenGL driver, which takes longer than anything else
// the window does: that happens on a thread of its own (as Qt Quick makes its contexts on its render thread).
QOpenGLContext* makeContextForGuiThread()
{
    auto* context = new QOpenGLContext;
    context->create();
    context->moveToThread(QCoreApplication::instance()->thread());
    return context;
}

template <typename T> bool readAt(const QByteArray& file, quint64 offset, T& out)
{
    if (offset > quint64(file.size()) || quint64(file.size()) - offset < sizeof(T))
        return false;
    std::memcpy(&out, file.constData() + offset, sizeof(T));
    return true;
}

} // namespace

BrowserHost::BrowserHost(QWidget* parent, QString modulePath)
    : BrowserPlace(parent), m_modulePath(std::move(modulePath))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

BrowserHost::~BrowserHost()
{
    // A context still being made is let finish; nobody takes it then.
    if (m_contextThread) {
        m_contextThread->wait();
        if (*m_madeContext != qt_gl_global_share_context())
            delete *m_madeContext;
    }
}

void BrowserHost::navigate(const QString& address)
{
    if (m_browser)
        m_browser->navigate(address);
    else
        m_pendingAddress = address;
}

void BrowserHost::fill()
{
    m_libraries = neededLibraries(m_modulePath);
    if (qt_gl_global_share_context()) {
        nextStep();
        return;
    }
    m_madeContext = std::make_shared<QOpenGLContext*>(nullptr);
    m_contextThread.reset(QThread::create([made = m_madeContext] { *made = makeContextForGuiThread(); }));
    connect(m_contextThread.get(), &QThread::finished, this, [this] {
        m_contextThread->wait();
        m_contextThread.reset();
        QOpenGLContext* made = std::exchange(*m_madeContext, nullptr);
        if (!qt_gl_global_share_context()) {
            qt_gl_set_global_share_context(made);
            // Runs as the application ends, after Qt WebEngine's own clean-up, which is registered later.
            qAddPostRoutine(deleteShareContext);
        } else {
            delete made;
        }
        nextStep();
    });
    m_contextThread->start();
}

void BrowserHost::nextStep()
{
    if (openNextLibrary()) {
        QTimer::singleShot(0, this, &BrowserHost::nextStep);
    } else if (!m_factory) {
        openModule();
        if (m_factory)
            QTimer::singleShot(0, this, &BrowserHost::nextStep);
    } else {
        makeBrowser();
    }
}

bool BrowserHost::openNextLibrary()
{
    while (!m_libraries.isEmpty()) {
        const QByteArray name = m_libraries.takeFirst().toLocal8Bit();
        // Those the program has open already cost no step.
        if (dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD))
            continue;
        // Never closed again, as the module: Qt WebEngine cannot be unloaded. One that fails is left to the
        // module's own opening, which then says why.
        dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
        return true;
    }
    return false;
}

void BrowserHost::openModule()
{
    void* module = dlopen(m_modulePath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    m_factory = module ? dlsym(module, browsermodule::kFactorySymbol) : nullptr;
    if (!m_factory)
        qWarning("The about page has no browser: %s", dlerror());
}

void BrowserHost::makeBrowser()
{
    const auto factory = reinterpret_cast<browsermodule::Factory>(m_factory);
    BrowserControl* made = factory(this);
    if (!made)
        return;
    layout()->addWidget(made);
    // Opening the address is a step of its own; whatever is opened meanwhile still waits for it.
    QTimer::singleShot(0, this, [this, made] {
        m_browser = made;
        if (!m_pendingAddress.isEmpty())
            m_browser->navigate(std::exchange(m_pendingAddress, QString()));
    });
}

QStringList BrowserHost::neededLibraries(const QString& modulePath)
{
    QFile file(modulePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The headers and the dynamic section lie well within the file's first megabytes; the module is small.
    const QByteArray data = file.read(64 << 20);
    Elf64_Ehdr header{};
    if (!readAt(data, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
        return {};
    const auto section = [&](quint64 index, Elf64_Shdr& out) {
        return index < header.e_shnum && readAt(data, header.e_shoff + index * sizeof(Elf64_Shdr), out);
    };
    QStringList names;
    for (quint64 i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr dynamic{};
        Elf64_Shdr strings{};
        if (!section(i, dynamic) || dynamic.sh_type != SHT_DYNAMIC || !section(dynamic.sh_link, strings))
            continue;
        for (quint64 at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry{};
            if (!readAt(data, dynamic.sh_offset + at, entry) || entry.d_tag == DT_NULL)
                break;
            if (entry.d_tag != DT_NEEDED || entry.d_un.d_val >= strings.sh_size)
                continue;
            const quint64 start = strings.sh_offset + entry.d_un.d_val;
            const quint64 end = strings.sh_offset + strings.sh_size;
            if (end > quint64(data.size()))
                return {};
            const char* text = data.constData() + start;
            names.prepend(QString::fromLocal8Bit(text, qsizetype(strnlen(text, end - start))));
        }
    }
    return names;
}
