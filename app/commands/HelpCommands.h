#pragma once

class CommandRouter;

// The Help menu: the shipped help index, readme and manual, each opened in
// the desktop's viewer and offered while its file is there.
class HelpCommands {
public:
    // Binds 32852, 32853 and 32854.
    explicit HelpCommands(CommandRouter& commands);
    ~HelpCommands();
    HelpCommands(const HelpCommands&) = delete;
    HelpCommands& operator=(const HelpCommands&) = delete;

private:
    CommandRouter& commands_;
};
