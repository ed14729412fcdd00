// The source of the object library that builds a test folder's precompiled header.
