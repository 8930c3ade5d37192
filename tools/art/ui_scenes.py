def frames(): return []
