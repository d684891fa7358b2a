// The application's own Android class, "{identifier}.App": the channel the build was made for, the
// store app opened on a title, and the system's share sheet for a text. Off Android it is missing:
// the channel is empty and nothing opens.
#pragma once

#include <string>

namespace torvane {

class AndroidBridge;

class AndroidApp {
  public:
    AndroidApp(AndroidBridge& bridge, const std::string& identifier);

    const std::string& ClassName() const { return className_; }
    // The channel name its GetChannel reports; "" when the class or the call fails.
    std::string GetChannel();
    // Opens the title's page in the store app; false when the class is missing.
    bool OpenOnHYKB(const std::string& gameId);
    // Shares a text through the class's Share; false when the class is missing.
    bool Share(const std::string& shareText);

  private:
    AndroidBridge& bridge_;
    std::string className_;
};

}  // namespace torvane
