// The Lee-Kesler / Kesler-Lee acentric factor shared by PCOMGE code 2 and the heavy-cut refinement.
#pragma once

namespace vok {

// Lee-Kesler (1975) below Tbr 0.8, Kesler-Lee (1976) from 0.8; tb, tc in K, pc in Pa.
double omega_lee_kesler(double tb, double sg, double tc, double pc);

}  // namespace vok
