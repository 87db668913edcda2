#pragma once

class QThreadPool;

namespace platform {

// Qt's raster engine splits large fills over the application's shared
// thread pool, from whichever thread draws, and the interface thread's own
// painting waits for those pieces. A pool thread keeps the priority of the
// thread that made it: made by a worker that gave way to the interface
// (LowerThisThreadPriority), it would hold the interface's painting back
// behind that worker. Called on the interface thread at start-up, before any
// worker runs, this makes every thread of `pool` there and keeps them for the
// pool's life.
void MakePoolThreadsHere(QThreadPool& pool);

}  // namespace platform
