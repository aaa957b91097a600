#include <Wisplet/Balloon.h>

#include <Wisplet/FormBalloon.h>

#include "control/Balloon_p.h"
#include "control/Globals_p.h"
#include "model/FormHost.h"

namespace Wisplet {

namespace {
// The form object's way to the shared state and the form window.
class SharedStateFormHost : public FormHost
{
public:
    std::int32_t visibleBalloon() const override { return basGlobales.gVisibleBalloon; }

    void closeForm() override { basGlobales.windows.close(wpFormBalloonVisible); }

    void releaseCharacters() override
    {
        basGlobales.gAgentSvr.reset();
        basGlobales.gAgent.reset();
    }
};
} // namespace

FormHost &sharedFormHost()
{
    static SharedStateFormHost host;
    return host;
}

} // namespace Wisplet
