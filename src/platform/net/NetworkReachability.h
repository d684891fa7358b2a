// Whether the device has any network at all (carrier data or a local network). It says nothing about
// whether a given service answers.
#pragma once

namespace torvane {

class NetworkReachability {
  public:
    virtual ~NetworkReachability() = default;
    virtual bool IsReachable() const = 0;
};

// The desktop's answer: some network interface other than loopback is up.
class InterfaceReachability : public NetworkReachability {
  public:
    bool IsReachable() const override;
};

// A fixed answer (a driver's --network on|off, tests).
class FixedReachability : public NetworkReachability {
  public:
    explicit FixedReachability(bool reachable) : reachable_(reachable) {}
    bool IsReachable() const override { return reachable_; }

  private:
    bool reachable_;
};

}  // namespace torvane
