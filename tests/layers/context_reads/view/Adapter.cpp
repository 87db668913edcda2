void Repaint(Tracker& tracker)
{
    /* InstanceViewProxy() would do it */
    if (auto* proxy = InstanceViewProxy ())
        proxy->Repaint();
    tracker.Context().InstanceViewProxy = nullptr;
}
