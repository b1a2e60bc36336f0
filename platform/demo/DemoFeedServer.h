#pragma once
// The sample cross-promotion feed of assets/feed/, served for --demo-feed on 127.0.0.1 and a free
// port, from threads of its own: the game downloads its made-up games exactly as it would the
// maker's. The documents name each other and their pictures by "{{feed}}", which the server
// replaces with its own address as it serves them, so the folder works on whatever port it gets.
// Only the folder's own .plist and .png files are served, by plain names; anything else is 404.
// The server itself is a module the game loads only now (platform/demo/module).

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DemoFeedServer {
public:
    static constexpr const char* placeholder = "{{feed}}";
    static constexpr const char* mainDocumentName = "main.plist";

    // Where the game finds the server's module: beside its program file (a build tree), else in
    // the install's PREFIX/lib/tinct for PREFIX/bin/tinct.
    static std::filesystem::path moduleOfTheProgram();

    // Null, with the reason in `error`, when the folder has no main document, the module does not
    // load or no port is free.
    static std::unique_ptr<DemoFeedServer> start(const std::filesystem::path& folder, std::string& error,
                                                 const std::filesystem::path& module = moduleOfTheProgram());
    ~DemoFeedServer(); // stops serving and joins its threads
    DemoFeedServer(const DemoFeedServer&) = delete;
    DemoFeedServer& operator=(const DemoFeedServer&) = delete;

    // "http://127.0.0.1:PORT", what "{{feed}}" becomes.
    std::string address() const;
    // The address of the main document.
    std::string mainDocument() const;

private:
    struct Running;
    explicit DemoFeedServer(std::unique_ptr<Running> running);
    std::unique_ptr<Running> running_;
};

} // namespace platform
