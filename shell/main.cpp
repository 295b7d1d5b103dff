#include <fstream>
#include <iostream>

#include "shell/GameApp.h"
#include "shell/HeadlessDriver.h"

using Scripts::Shell::GameApp;
using Scripts::Shell::HeadlessDriver;

int main(int argc, char** argv) {
    auto options = GameApp::Parse(argc, argv);
    if (!options.error.empty()) {
        if (options.error != "help") std::cerr << "wordveil: " << options.error << "\n";
        std::cerr << GameApp::Usage();
        return options.error == "help" ? 0 : 2;
    }
    std::ifstream script;
    if (!options.script.empty()) {
        script.open(options.script);
        if (!script) {
            std::cerr << "wordveil: cannot read " << options.script << "\n";
            return 2;
        }
    }
    GameApp app(options);
    app.WarmUp();
    HeadlessDriver driver(app.scene(), std::cout);
    driver.Run(options.script.empty() ? std::cin : script);
    return 0;
}
