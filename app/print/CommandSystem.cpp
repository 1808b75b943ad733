/*
 * Builds the printer command facade: the constructor picks one generator by language, TSPL or
 * CPCL, keeps it for the object's whole life, and each command method forwards to it. An unknown
 * language leaves no generator, so every forwarding method then returns null or does nothing. The
 * two TSPL-only entry points, the transport and the prebuilt label picture, reach the generator
 * through a dynamic cast and are skipped for CPCL. Records come back exactly as the generator
 * returns them.
 */
#include "CommandSystem.h"

#include "CpclCmdClass.h"

namespace {

// Maps the language number to its generator: 0 gives TscCmdClass, 1 gives CpclCmdClass, any other
// value gives null. For example, language 2 leaves the facade with no generator at all.
std::unique_ptr<PrinterCmd::PrinterCmdInterface> generatorFor(int language)
{
    if (language == CommandSystem::Tspl)
        return std::make_unique<TscCmdClass>();
    if (language == CommandSystem::Cpcl)
        return std::make_unique<CpclCmdClass>();
    return nullptr;
}

} // namespace

// The language is stored even when it matched no generator, so language() can report a value for
// which every command is null.
CommandSystem::CommandSystem(int language) : m_language(language), m_generator(generatorFor(language)) {}

CommandSystem::~CommandSystem() = default;

void CommandSystem::setDevicePath(const QString &devicePath)
{
    if (m_generator)
        m_generator->setDevicePath(devicePath);
}

void CommandSystem::setParameter(int parameter)
{
    if (m_generator)
        m_generator->setParameter(parameter);
}

void CommandSystem::setTransport(TscCmdClass::Transport transport)
{
    // dynamic_cast yields null for the CPCL generator or for none, so only a TSPL generator takes
    // the transport; any other language ignores the call.
    if (auto *tspl = dynamic_cast<TscCmdClass *>(m_generator.get()))
        tspl->setTransport(transport);
}

PrinterCmdData *CommandSystem::getGraphicsCmd(QObject *item, const QString &fileName, bool withBitmap, int column,
                                              int dotsPerMm)
{
    // All arguments pass through unchanged; the result is null when the language has no generator.
    return m_generator ? m_generator->getGraphicsCmd(item, fileName, withBitmap, column, dotsPerMm) : nullptr;
}

PrinterCmdData *CommandSystem::getGraphicsDownloadCmd(QObject *item, const QString &fileName, int dotsPerMm)
{
    return m_generator ? m_generator->getGraphicsDownloadCmd(item, fileName, dotsPerMm) : nullptr;
}

PrinterCmdData *CommandSystem::getGraphicsPrintCmd(QObject *item, const QString &fileName, int column, int dotsPerMm)
{
    return m_generator ? m_generator->getGraphicsPrintCmd(item, fileName, column, dotsPerMm) : nullptr;
}

PrinterCmdData *CommandSystem::getDownloadPaperImageCmd(QObject *paperItem, int dotsPerMm)
{
    return m_generator ? m_generator->getDownloadPaperImageCmd(paperItem, dotsPerMm) : nullptr;
}

PrinterCmdData *CommandSystem::getDownloadPaperPictureCmd(const QImage &picture)
{
    // The picture download is not part of the shared interface; only TscCmdClass has it, so CPCL
    // or no generator returns null.
    auto *tspl = dynamic_cast<TscCmdClass *>(m_generator.get());
    return tspl ? tspl->getDownloadPaperPictureCmd(picture) : nullptr;
}

PrinterCmdData *CommandSystem::getPrintPaperImageCmd(QObject *paperItem, int column, int dotsPerMm)
{
    return m_generator ? m_generator->getPrintPaperImageCmd(paperItem, column, dotsPerMm) : nullptr;
}

PrinterCmdData *CommandSystem::getDeleteFileCmd(const QString &fileName)
{
    return m_generator ? m_generator->getDeleteFileCmd(fileName) : nullptr;
}

PrinterCmdData *CommandSystem::getPaperSetupCmd(QObject *paperItem)
{
    return m_generator ? m_generator->getPaperSetupCmd(paperItem) : nullptr;
}

PrinterCmdData *CommandSystem::getClearCmd()
{
    return m_generator ? m_generator->getClearCmd() : nullptr;
}

PrinterCmdData *CommandSystem::getPrintCmd(unsigned sets, unsigned copies)
{
    // sets and copies go to the generator as given; zero is not screened here.
    return m_generator ? m_generator->getPrintCmd(sets, copies) : nullptr;
}
