package android.content;

// Stands in for the Android context that toasts are made with.
public class Context {}
