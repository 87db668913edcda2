// A library in the viewer's place that lacks its export.
extern "C" __attribute__((visibility("default"))) int FLViewer_Other()
{
    return 0;
}
