// The local database library; its exports come with the library itself.
