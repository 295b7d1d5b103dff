#pragma once
#include <functional>
#include <memory>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class Scene;
class Element;
class Renderer;
class InputSystem;
}  // namespace platform

namespace Scripts::Shell {

// Drives the game scene from text commands at a fixed 60 fps virtual clock:
// what tests, QA and benchmarks use. Commands print nothing except `state`
// (and `tree`); a bad command prints {"error": "..."} and the driver goes on.
class HeadlessDriver {
public:
    explicit HeadlessDriver(platform::Scene& scene, std::ostream& out);
    ~HeadlessDriver();

    // Runs commands until `quit` or the end of the input.
    void Run(std::istream& in);
    // Runs one command line; false after `quit`.
    bool Execute(const std::string& line);

    // The game state as `state` prints it.
    nlohmann::json State() const;

    // Extra commands added by other parts of the game: name -> handler(args).
    using Command = std::function<void(const std::vector<std::string>& args)>;
    void AddCommand(const std::string& name, Command command);
    void Error(const std::string& message);
    std::ostream& out() { return out_; }
    // The driver's pointer and keyboard input (what `tap` goes through).
    platform::InputSystem& input();
    // The command line being run, as it was read.
    const std::string& line() const { return line_; }
    platform::Renderer& renderer();
    platform::Scene& scene() { return scene_; }

private:
    void Start(const std::string& word);
    void Resume();
    void ChangeLanguage(const std::string& code);
    void Shot(const std::vector<std::string>& args);
    void Tap(const std::string& path);
    void Tree(const std::string& path);
    static nlohmann::json TreeOf(const platform::Element& element);
    void PressKey(const std::string& key);

    platform::Scene& scene_;
    std::ostream& out_;
    std::vector<std::pair<std::string, Command>> extra_;
    std::string line_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<platform::InputSystem> input_;
};

}  // namespace Scripts::Shell
