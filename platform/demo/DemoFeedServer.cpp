/*
 * Starts and stops a local feed server whose code lives in a separately loaded module. start()
 * checks the folder, looks up the module's three functions and calls the one that serves; the
 * handle it returns is kept in Running beside the two functions that need it later. A
 * DemoFeedServer is built only once that handle is non-null, so address() and the destructor use
 * it unchecked.
 */
#include "platform/demo/DemoFeedServer.h"

#include "platform/demo/module/DemoFeedModule.h"

#include "base/Log.h"
#include "base/ProgramFolder.h"
#include "base/SharedLibrary.h"

#include <array>
#include <system_error>

namespace platform {

struct DemoFeedServer::Running {
    demo_feed_module::Port port = nullptr;
    demo_feed_module::Stop stop = nullptr;
    void* server = nullptr;
};

namespace {

// The module's three functions.
bool loadModule(const std::filesystem::path& module, demo_feed_module::Start& start,
                demo_feed_module::Port& port, demo_feed_module::Stop& stop, std::string& error) {
    auto library = engine::SharedLibrary::open({module.c_str()}, error);
    if (!library) {
        error = "cannot load " + module.string() + ": " + error;
        return false;
    }
    // The three lookups are judged together through missing() below: one absent name is enough to
    // refuse the module.
    library->find(demo_feed_module::startName, start);
    library->find(demo_feed_module::portName, port);
    library->find(demo_feed_module::stopName, stop);
    if (!library->missing().empty()) {
        error = module.string() + " is not the demo feed's module";
        return false;
    }
    return true;
}

} // namespace

std::filesystem::path DemoFeedServer::moduleOfTheProgram() {
    const auto program = engine::ProgramFolder::own();
    if (program.empty()) return demo_feed_module::fileName;
    std::error_code ec;
    // With an error_code, a failing exists() does not throw but counts as no file here, and the
    // installed path is used instead.
    if (const auto beside = program / demo_feed_module::fileName; std::filesystem::exists(beside, ec))
        return beside;
    return engine::ProgramFolder::installedModules() / demo_feed_module::fileName;
}

std::unique_ptr<DemoFeedServer> DemoFeedServer::start(const std::filesystem::path& folder, std::string& error,
                                                      const std::filesystem::path& module) {
    if (!std::filesystem::is_regular_file(folder / mainDocumentName)) {
        error = "no " + std::string(mainDocumentName) + " in " + folder.string();
        return nullptr;
    }
    auto running = std::make_unique<Running>();
    demo_feed_module::Start serve = nullptr;
    if (!loadModule(module, serve, running->port, running->stop, error)) return nullptr;
    // Zero-filled, so it reads as an empty string if nothing is written to it. A longer reason is
    // cut to 511 characters and a NUL.
    std::array<char, 512> why{};
    running->server = serve(folder.c_str(), placeholder, why.data(), why.size());
    if (!running->server) {
        error = why.data();
        return nullptr;
    }
    // make_unique cannot reach the private constructor, hence the plain new.
    std::unique_ptr<DemoFeedServer> demo(new DemoFeedServer(std::move(running)));
    engine::log::info("demo feed: serving ", folder.string(), " at ", demo->address());
    return demo;
}

DemoFeedServer::DemoFeedServer(std::unique_ptr<Running> running) : running_(std::move(running)) {}

DemoFeedServer::~DemoFeedServer() {
    // The handle is dead after this call; running_ itself is freed afterwards, with the other
    // members.
    running_->stop(running_->server);
}

std::string DemoFeedServer::address() const {
    return "http://127.0.0.1:" + std::to_string(running_->port(running_->server));
}

std::string DemoFeedServer::mainDocument() const {
    return address() + "/" + mainDocumentName;
}

} // namespace platform
